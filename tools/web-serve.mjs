#!/usr/bin/env node
// Serves the web build on 127.0.0.1 only: gzip when the browser takes it, the WebAssembly MIME type
// (so the browser compiles while it downloads), no caching (a rebuilt game is picked up at once).
// Usage: tools/web-serve.mjs [--port N] [--mount /url/=folder ...] ROOT
// Prints "serving http://127.0.0.1:PORT/" once it listens; port 0 (the default) takes a free one.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
    '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
    '.script': 'text/plain; charset=utf-8', '.txt': 'text/plain; charset=utf-8', '.json': 'application/json',
};

// Compressed once per file version, as a server with pre-compressed files would send them.
const gzipped = new Map();
function gzipOf(file, stat) {
    const key = `${file}:${stat.mtimeMs}:${stat.size}`;
    if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(fs.readFileSync(file), {level: 9}));
    return gzipped.get(key);
}

export function serve({root, mounts = {}, port = 0}) {
    const roots = Object.entries({...mounts, '/': root}).map(([prefix, dir]) => [prefix, path.resolve(dir)]);
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        let pathname = decodeURIComponent(url.pathname);
        if (pathname.endsWith('/')) pathname += 'index.html';
        const [prefix, dir] = roots.find(([p]) => pathname.startsWith(p));
        const file = path.resolve(dir, '.' + pathname.slice(prefix.length - 1));
        if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404, {'Content-Type': 'text/plain'});
            response.end('not found\n');
            return;
        }
        const headers = {
            'Content-Type': types[path.extname(file)] || 'application/octet-stream',
            'Cache-Control': 'no-cache',
            'X-Content-Type-Options': 'nosniff',
            'Vary': 'Accept-Encoding',
        };
        let body;
        if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
            body = gzipOf(file, fs.statSync(file));
            headers['Content-Encoding'] = 'gzip';
        } else {
            body = fs.readFileSync(file);
        }
        headers['Content-Length'] = body.length;
        response.writeHead(200, headers);
        response.end(request.method === 'HEAD' ? undefined : body);
    });
    return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}` || process.argv[1]?.endsWith('web-serve.mjs')) {
    const args = process.argv.slice(2);
    let port = 0, root = null;
    const mounts = {};
    for (let i = 0; i < args.length; ++i) {
        if (args[i] === '--port') port = Number(args[++i]);
        else if (args[i] === '--mount') {
            const [prefix, dir] = args[++i].split('=');
            mounts[prefix] = dir;
        } else root = args[i];
    }
    if (!root) {
        console.error('usage: tools/web-serve.mjs [--port N] [--mount /url/=folder] ROOT');
        process.exit(2);
    }
    const server = await serve({root, mounts, port});
    console.log(`serving http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
