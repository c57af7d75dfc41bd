// PNG files written from RGBA pixels: the page's icon when the site is built, and the pictures the browser checks keep.
//
// Node's own modules only, so that the site's build needs no npm package. A picture is
// {width, height, data}, data RGBA bytes, rows top to bottom; the file is 8 bits a channel, not
// interlaced, each row unfiltered.
import {deflateSync} from 'node:zlib';

export const pngSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, tail]);
}

// A picture as PNG bytes: with its alpha (RGBA) unless alpha is false (RGB, for opaque pictures
// whose data may leave the alpha bytes unset), deflated at zlib's level (its default unless told).
export function encodePng({width, height, data}, {alpha = true, level} = {}) {
  const channels = alpha ? 4 : 3;
  const stride = 1 + channels * width;
  const raw = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const from = (y * width + x) * 4, to = y * stride + 1 + x * channels;
      for (let c = 0; c < channels; ++c) raw[to + c] = data[from + c];
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, alpha ? 6 : 2, 0, 0, 0], 8);
  return Buffer.concat([pngSignature, chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw, level === undefined ? {} : {level})), chunk('IEND', Buffer.alloc(0))]);
}
