// Writes the page's icon: the program's MAINICON (a Windows icon file) as a PNG, when the site is built.
//   node icon_png.mjs MAINICON.ico pelzuny.png
// Reads the uncompressed images an icon file holds (1, 4 or 8 bits a pixel with a palette, or 24
// or 32 bits), takes the largest, and applies its AND mask as transparency (32-bit images carry
// their own alpha). A PNG inside the icon is copied as it is.
import {readFileSync, writeFileSync} from 'node:fs';
import {encodePng, pngSignature} from './png.mjs';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: node icon_png.mjs <icon.ico> <output.png>');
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
