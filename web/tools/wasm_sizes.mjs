// Where a wasm's size goes: its sections, and its largest functions grouped by a name pattern,
// from a build linked with function names (em++ --profiling-funcs).
//   node web/tools/wasm_sizes.mjs FILE.wasm [--top N]
import { readFileSync } from 'node:fs';

const args = process.argv.slice(2);
const file = args[0];
const top = Number(args[args.indexOf('--top') + 1] || 40);
const bytes = readFileSync(file);
let at = 8;
const leb = () => {
  let v = 0, shift = 0, b;
  do { b = bytes[at++]; v += (b & 0x7f) * 2 ** shift; shift += 7; } while (b & 0x80);
  return v;
};
const sectionNames = ['custom', 'type', 'import', 'function', 'table', 'memory', 'global', 'export', 'start', 'element',
  'code', 'data', 'datacount', 'tag'];
let imported = 0;
const bodies = [], names = new Map(), sections = [];
while (at < bytes.length) {
  const id = bytes[at++];
  const size = leb();
  const end = at + size;
  let name = sectionNames[id] ?? `#${id}`;
  if (id === 0) {
    const n = leb();
    name = 'custom ' + bytes.toString('utf8', at, at + n);
    at += n;
    if (name === 'custom name') {
      while (at < end) {
        const sub = bytes[at++], subSize = leb(), subEnd = at + subSize;
        if (sub === 1) {
          for (let count = leb(); count > 0; --count) {
            const index = leb(), len = leb();
            names.set(index, bytes.toString('utf8', at, at + len));
            at += len;
          }
        }
        at = subEnd;
      }
    }
  } else if (id === 2) {
    for (let count = leb(); count > 0; --count) {
      // module, field (`at += leb()` would add the length to the position before it was read)
      for (let k = 0; k < 2; ++k) { const n = leb(); at += n; }
      const kind = bytes[at++];
      if (kind === 0) { leb(); ++imported; } else if (kind === 1) { at++; const f = leb(); leb(); if (f & 1) leb(); }
      else if (kind === 2) { const f = leb(); leb(); if (f & 1) leb(); } else if (kind === 3) { at += 2; } else if (kind === 4) { at++; leb(); }
    }
  } else if (id === 10) {
    for (let count = leb(), i = 0; i < count; ++i) {
      const len = leb();
      bodies.push({ index: imported + i, size: len });
      at += len;
    }
  }
  sections.push([name, size]);
  at = end;
}
console.log(`${file}: ${bytes.length} bytes`);
for (const [name, size] of sections) console.log(`  ${name.padEnd(24)} ${size}`);
const named = bodies.map(b => ({ ...b, name: names.get(b.index) ?? `func${b.index}` }));
const groups = new Map();
const groupOf = name => {
  const rules = [[/sqlite|Sqlite|SQLITE/, 'sqlite'], [/^FT_|^ft_|^tt_|^cff|^ps_|^af_|^T1_|^t1_|^pfr|^bdf|^pcf|^FTC|^tt|^sfnt|^psh|^gray_|^Ins_/, 'freetype'],
    [/^SDL_|^SDL|^Emscripten_|^GLES2_|^SW_/, 'SDL'], [/^IMG_|^stbi|^nsvg|^stb/, 'SDL_image'], [/^TTF_/, 'SDL_ttf'],
    [/^b2/, 'box2d'], [/nlohmann/, 'json'], [/__function::__(func|base|value_func)|__function::__alloc_func/, 'std::function'],
    [/^_ZN2qw|qw::/, 'engine (qw::)'], [/^std::/, 'other std::'], [/^_Z/, 'other C++'],
    [/^(dlmalloc|malloc|free|memcpy|memset|printf|vfprintf|fmt_|__)/, 'libc']];
  for (const [re, group] of rules) if (re.test(name)) return group;
  return 'other';
};
for (const f of named) groups.set(groupOf(f.name), (groups.get(groupOf(f.name)) ?? 0) + f.size);
console.log('code by origin:');
for (const [g, size] of [...groups].sort((a, b) => b[1] - a[1])) console.log(`  ${g.padEnd(24)} ${size}`);
console.log(`largest ${top} functions:`);
for (const f of named.sort((a, b) => b.size - a.size).slice(0, top)) console.log(`  ${String(f.size).padStart(8)} ${f.name.slice(0, 110)}`);
