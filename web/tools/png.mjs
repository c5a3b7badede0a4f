// Reads the 8-bit RGB and RGBA PNGs that Chromium and the game write, into RGBA pixels.
import { inflateSync } from 'node:zlib';

export function readPng(buffer) {
  let at = 8;
  let width = 0, height = 0, type = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const kind = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9];
      if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0) throw new Error('png: unsupported format');
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const channels = type === 6 ? 4 : 3;
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = v & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    for (let k = 0; k < 3; ++k) rgba[i * 4 + k] = rows[i * channels + k];
    rgba[i * 4 + 3] = channels === 4 ? rows[i * 4 + 3] : 255;
  }
  return { width, height, rgba };
}

// Mean colour of each cell of a grid: two pictures of the same scene agree at this scale even
// where their renderers smooth edges differently.
export function cells(image, columns, rows) {
  const out = [];
  for (let cy = 0; cy < rows; ++cy)
    for (let cx = 0; cx < columns; ++cx) {
      const x0 = Math.floor(cx * image.width / columns), x1 = Math.floor((cx + 1) * image.width / columns);
      const y0 = Math.floor(cy * image.height / rows), y1 = Math.floor((cy + 1) * image.height / rows);
      const sum = [0, 0, 0];
      for (let y = y0; y < y1; ++y)
        for (let x = x0; x < x1; ++x)
          for (let k = 0; k < 3; ++k) sum[k] += image.rgba[(y * image.width + x) * 4 + k];
      const n = Math.max(1, (x1 - x0) * (y1 - y0));
      out.push(sum.map(s => s / n));
    }
  return out;
}

export function distinctColours(image) {
  const seen = new Set();
  for (let i = 0; i < image.width * image.height; i += 7)
    seen.add(image.rgba.readUInt32BE(i * 4) >>> 8);
  return seen.size;
}

// Rows of black bars along the top and the bottom of a picture: rows almost all black.
export function blackBars(image) {
  const black = y => {
    let n = 0;
    for (let x = 0; x < image.width; ++x) {
      const i = (y * image.width + x) * 4;
      if (image.rgba[i] < 8 && image.rgba[i + 1] < 8 && image.rgba[i + 2] < 8) ++n;
    }
    return n > image.width * 0.98;
  };
  let top = 0, bottom = 0;
  while (top < image.height && black(top)) ++top;
  while (bottom < image.height - top && black(image.height - 1 - bottom)) ++bottom;
  return { top, bottom };
}
