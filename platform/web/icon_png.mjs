// Writes the page's icons: the program's MAINICON (a Windows icon file) as PNG files, when the site is built.
//   node icon_png.mjs MAINICON.ico <output.png> [<size>:<output.png>]... [maskable:<size>:<colour>:<output.png>]
// Reads the uncompressed images an icon file holds (1, 4 or 8 bits a pixel with a palette, or 24
// or 32 bits), takes the largest, and applies its AND mask as transparency (32-bit images carry
// their own alpha). The first output is the icon as it is (a PNG inside the icon copied as it is);
// a sized one is the icon scaled up in whole steps, each pixel a square of pixels, centred on a
// transparent square of that size; a maskable one is scaled so that it stays within the maskable
// safe zone (the circle of 40 % of the size around the middle) on an opaque square of the colour
// (#rrggbb), as a launcher may cut the square to any shape within that circle.
import {readFileSync, writeFileSync} from 'node:fs';
import {encodePng, pngSignature} from './png.mjs';

const [input, output, ...sized] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: node icon_png.mjs <icon.ico> <output.png> [<size>:<output.png>]... ' +
    '[maskable:<size>:<#rrggbb>:<output.png>]');
  process.exit(2);
}
const file = readFileSync(input);
const count = file.readUInt16LE(4);
if (file.readUInt16LE(0) !== 0 || file.readUInt16LE(2) !== 1 || count < 1) throw new Error(`${input}: not an icon file`);
let entry = null;
for (let i = 0; i < count; ++i) {
  const at = 6 + 16 * i;
  const size = (file[at] || 256) * (file[at + 1] || 256);
  if (!entry || size > entry.size) entry = {size, bytes: file.readUInt32LE(at + 8), offset: file.readUInt32LE(at + 12)};
}
const image = file.subarray(entry.offset, entry.offset + entry.bytes);
if (image.subarray(0, 8).equals(pngSignature)) {
  if (sized.length) throw new Error(`${input}: a PNG image inside the icon cannot be scaled here`);
  writeFileSync(output, image);
  process.exit(0);
}

const headerSize = image.readUInt32LE(0);
const width = image.readInt32LE(4);
const height = image.readInt32LE(8) / 2;  // the colour image and the mask below it
const bits = image.readUInt16LE(14);
const colours = image.readUInt32LE(32) || (bits <= 8 ? 1 << bits : 0);
const palette = image.subarray(headerSize, headerSize + 4 * colours);
const pixelsAt = headerSize + 4 * colours;
const stride = Math.ceil((width * bits) / 32) * 4;
const maskAt = pixelsAt + stride * height;
const maskStride = Math.ceil(width / 32) * 4;

const rgba = Buffer.alloc(width * height * 4);
for (let y = 0; y < height; ++y) {
  const row = pixelsAt + (height - 1 - y) * stride;  // rows bottom-up
  const maskRow = maskAt + (height - 1 - y) * maskStride;
  for (let x = 0; x < width; ++x) {
    let b, g, r, a = 255;
    if (bits <= 8) {
      const byte = image[row + Math.floor((x * bits) / 8)];
      const index = (byte >> (8 - bits - ((x * bits) % 8))) & ((1 << bits) - 1);
      [b, g, r] = palette.subarray(4 * index, 4 * index + 3);
    } else {
      const at = row + (x * bits) / 8;
      [b, g, r] = image.subarray(at, at + 3);
      if (bits === 32) a = image[at + 3];
    }
    if (bits !== 32 && (image[maskRow + (x >> 3)] >> (7 - (x & 7))) & 1) a = 0;
    rgba.set([r, g, b, a], 4 * (y * width + x));
  }
}

writeFileSync(output, encodePng({width, height, data: rgba}, {level: 9}));

// The icon scaled by a whole factor onto a square of size, centred; under it the colour [r, g, b]
// (the icon's alpha blended onto it, opaque) or nothing (transparent).
function placed(size, factor, under) {
  const out = Buffer.alloc(size * size * 4);
  if (under) for (let i = 0; i < size * size; ++i) out.set([...under, 255], 4 * i);
  const left = Math.floor((size - width * factor) / 2), top = Math.floor((size - height * factor) / 2);
  for (let y = 0; y < height * factor; ++y) {
    for (let x = 0; x < width * factor; ++x) {
      const from = 4 * (Math.floor(y / factor) * width + Math.floor(x / factor));
      const to = 4 * ((top + y) * size + left + x);
      const a = rgba[from + 3];
      if (!under) {
        out.set(rgba.subarray(from, from + 4), to);
        continue;
      }
      for (let c = 0; c < 3; ++c) out[to + c] = Math.round((rgba[from + c] * a + under[c] * (255 - a)) / 255);
    }
  }
  return encodePng({width: size, height: size, data: out}, {level: 9});
}

for (const request of sized) {
  const parts = request.split(':');
  const maskable = parts[0] === 'maskable';
  if (maskable) parts.shift();
  const size = Number(parts[0]);
  const file = parts.slice(maskable ? 2 : 1).join(':');
  const colour = maskable ? /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(parts[1]) : null;
  if (!Number.isInteger(size) || size < 1 || !file || (maskable && !colour)) throw new Error(`a size of "${request}"`);
  // A maskable icon's square fits the safe circle: its half-diagonal within 40 % of the size.
  const room = maskable ? (0.8 * size) / Math.SQRT2 : size;
  const factor = Math.floor(Math.min(room / width, room / height));
  if (factor < 1) throw new Error(`${input}: ${width} x ${height} does not fit ${request}`);
  writeFileSync(file, placed(size, factor, colour && colour.slice(1).map((hex) => parseInt(hex, 16))));
}
