// PNG pictures for the browser checks: the screenshots Chromium gives decoded to RGBA, and pictures written for a person to look at (by the site's own PNG writer, platform/web/png.mjs).
//
// Only what the checks meet: 8 bits a channel, grey, RGB, grey with alpha or RGBA, not interlaced.
// Pictures are {width, height, data}, data an RGBA Uint8Array, rows top to bottom.
import {inflateSync} from 'node:zlib';
import {encodePng as encodePngWith, pngSignature as signature} from '../../platform/web/png.mjs';

const channelsOf = {0: 1, 2: 3, 4: 2, 6: 4};

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

export function decodePng(bytes) {
  const buffer = Buffer.from(bytes);
  if (!buffer.subarray(0, 8).equals(signature)) throw new Error('not a PNG picture');
  let width = 0, height = 0, colourType = 0;
  const compressed = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colourType = body[9];
      if (body[8] !== 8 || !(colourType in channelsOf) || body[12] !== 0)
        throw new Error(`a PNG picture of depth ${body[8]}, colour type ${colourType}, interlace ${body[12]}`);
    } else if (type === 'IDAT') {
      compressed.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const channels = channelsOf[colourType];
  const raw = inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  const rows = new Uint8Array(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = y * stride;
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? rows[out + i - channels] : 0;
      const up = y ? rows[out - stride + i] : 0;
      const corner = y && i >= channels ? rows[out - stride + i - channels] : 0;
      const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, corner)][filter];
      if (predicted === undefined) throw new Error(`PNG filter ${filter}`);
      rows[out + i] = (line[i] + predicted) & 255;
    }
  }
  const data = new Uint8Array(width * height * 4);
  for (let p = 0; p < width * height; ++p) {
    const s = p * channels;
    const grey = channels <= 2;
    data[p * 4] = rows[s];
    data[p * 4 + 1] = grey ? rows[s] : rows[s + 1];
    data[p * 4 + 2] = grey ? rows[s] : rows[s + 2];
    data[p * 4 + 3] = channels === 2 ? rows[s + 1] : channels === 4 ? rows[s + 3] : 255;
  }
  return {width, height, data};
}

// An RGBA picture as PNG bytes (alpha dropped: the checks' pictures are opaque).
export const encodePng = (picture) => encodePngWith(picture, {alpha: false});
