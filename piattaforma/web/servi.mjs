// SPDX-License-Identifier: MIT
// node servi.mjs SITE [PORT]: serves the static site on localhost, sending
// the gzip copy of a file to browsers that accept it. Port 0 picks a free
// one. Prints the address once it listens.
//
// Every answer carries validators (an ETag from the file's content and its
// Last-Modified time) and asks the browser to check before using its copy
// (no-cache: the names do not change from build to build, their content
// does). A browser that has the file already gets 304 Not Modified and no
// body, so a reload sends only what changed.
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const tipi = {
   '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
   '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
   '.ico': 'image/x-icon', '.webmanifest': 'application/manifest+json',
};

// The ETag of a file, kept while its size and time stay the same.
const impronte = new Map();
function impronta(file, stato) {
   const chiave = `${file}:${stato.size}:${stato.mtimeMs}`;
   if (!impronte.has(chiave))
      impronte.set(chiave, crypto.createHash('sha1').update(fs.readFileSync(file)).digest('base64url').slice(0, 20));
   return impronte.get(chiave);
}

// The file a request names under `radice`, or null (outside it, or none).
function filedi(radice, indirizzo) {
   let via;
   try {
      via = decodeURIComponent(new URL(indirizzo, 'http://x').pathname);
   } catch {
      return null;  // a malformed %-escape
   }
   const file = path.join(radice, via.endsWith('/') ? via + 'index.html' : via);
   if (!file.startsWith(radice + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile())
      return null;
   return file;
}

// True when the browser's copy, as its validators say, is the current one.
function giafresco(richiesta, etag, modificato) {
   const nessuno = richiesta.headers['if-none-match'];
   if (nessuno !== undefined)
      return nessuno.split(',').some((t) => t.trim().replace(/^W\//, '') === etag || t.trim() === '*');
   const da = Date.parse(richiesta.headers['if-modified-since'] || '');
   return !Number.isNaN(da) && Math.floor(modificato / 1000) * 1000 <= da;
}

// One answer: the file or its gzip copy, or 304, or an error.
function rispondi(radice, richiesta, risposta) {
   if (richiesta.method !== 'GET' && richiesta.method !== 'HEAD') {
      risposta.writeHead(405, {'Allow': 'GET, HEAD', 'Content-Type': 'text/plain'});
      return risposta.end('only GET and HEAD\n');
   }
   const file = filedi(radice, richiesta.url);
   if (!file) {
      risposta.writeHead(404, {'Content-Type': 'text/plain'});
      return risposta.end('not found\n');
   }
   let corpo = file, compresso = false;
   if (/\bgzip\b/.test(richiesta.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz')) {
      corpo = file + '.gz';
      compresso = true;
   }
   const stato = fs.statSync(corpo);
   const etag = `"${impronta(corpo, stato)}${compresso ? '-gz' : ''}"`;
   const intestazioni = {'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding', 'ETag': etag,
                         'Last-Modified': new Date(fs.statSync(file).mtimeMs).toUTCString()};
   if (giafresco(richiesta, etag, fs.statSync(file).mtimeMs)) {
      risposta.writeHead(304, intestazioni);
      return risposta.end();
   }
   intestazioni['Content-Type'] = tipi[path.extname(file)] || 'application/octet-stream';
   intestazioni['Content-Length'] = stato.size;
   if (compresso) intestazioni['Content-Encoding'] = 'gzip';
   risposta.writeHead(200, intestazioni);
   if (richiesta.method === 'HEAD') risposta.end();
   else fs.createReadStream(corpo).pipe(risposta);
}

// Serves `sito` on 127.0.0.1:`porta`; `pronto` gets the address.
export function servi(sito, porta, pronto) {
   const radice = path.resolve(sito);
   const server = http.createServer((richiesta, risposta) => rispondi(radice, richiesta, risposta));
   server.listen(porta, '127.0.0.1', () => pronto(`http://127.0.0.1:${server.address().port}/`));
   return server;
}

if (import.meta.url === `file://${process.argv[1]}`) {
   const [sito, porta = '8080'] = process.argv.slice(2);
   servi(sito, Number(porta), (indirizzo) => console.log(`Aerolla in the browser: ${indirizzo}`));
}
