// make serve-web's server: the built page on 127.0.0.1, each file sent as
// the brotli or gzip twin make web wrote beside it when the browser takes
// that encoding (a ninth of the bytes: what a phone's network needs), with
// the type the browser needs (application/wasm lets it compile the program
// while it loads).
//   node tools/web/serve.mjs DIR [PORT]     (PORT 0: a free one; the address is printed)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
};
// The twins, best first.
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

// The encodings an Accept-Encoding header takes (a q of 0 refuses one).
export function acceptedEncodings(header) {
  const taken = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.split(';').map((s) => s.trim().toLowerCase());
    const q = params.find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

// The file's stat when it is a regular file, else null.
function regularFile(file) {
  try {
    const stat = fs.statSync(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

export function pageServer(dir, {log = () => {}} = {}) {
  const root = path.resolve(dir);
  return http.createServer((req, res) => {
    const end = (status, headers = {}) => {
      res.writeHead(status, headers);
      res.end();
      log(`${req.method} ${req.url} ${status}`);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return end(405, {Allow: 'GET, HEAD'});
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      return end(400);
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    const stat = file.startsWith(root + path.sep) && regularFile(file);
    if (!stat) return end(404);

    let send = file, sent = stat, encoding = null;
    const headers = {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'};
    const twins = kEncodings.filter(([, ext]) => regularFile(file + ext));
    if (twins.length > 0) {
      headers.Vary = 'Accept-Encoding';
      const taken = acceptedEncodings(req.headers['accept-encoding']);
      const twin = twins.find(([enc]) => taken.has(enc));
      if (twin) {
        [encoding] = twin;
        send = file + twin[1];
        sent = regularFile(send);
        headers['Content-Encoding'] = encoding;
      }
    }
    headers['Last-Modified'] = stat.mtime.toUTCString();
    const since = Date.parse(req.headers['if-modified-since'] || '');
    if (since >= Math.floor(stat.mtimeMs / 1000) * 1000) return end(304, headers);
    headers['Content-Length'] = sent.size;
    res.writeHead(200, headers);
    log(`${req.method} ${req.url} 200 ${encoding || 'identity'} ${sent.size}`);
    if (req.method === 'HEAD') return res.end();
    fs.createReadStream(send).on('error', () => res.destroy()).pipe(res);
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir, port = '8000'] = process.argv.slice(2);
  if (!dir || !regularFile(path.join(dir, 'index.html'))) {
    console.error('usage: node tools/web/serve.mjs DIR [PORT]   (DIR: the built page, with its index.html)');
    process.exit(64);
  }
  const server = pageServer(dir, {log: (line) => console.error(line)});
  server.listen(Number(port), '127.0.0.1', () => {
    console.log(`Valmorada on http://127.0.0.1:${server.address().port}/  (Ctrl+C ends it)`);
  });
}
