// SPDX-License-Identifier: MIT
// node servi.mjs SITE [PORT]: serves the static site on localhost, sending
// the gzip copy of a file to browsers that accept it. Port 0 picks a free
// one. Prints the address once it listens.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const tipi = {
   '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
   '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
};

// Serves `sito` on 127.0.0.1:`porta`; `pronto` gets the address.
export function servi(sito, porta, pronto) {
   const radice = path.resolve(sito);
   const server = http.createServer((richiesta, risposta) => {
      const via = decodeURIComponent(new URL(richiesta.url, 'http://x').pathname);
      const file = path.join(radice, via.endsWith('/') ? via + 'index.html' : via);
      if (!file.startsWith(radice + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
         risposta.writeHead(404, {'Content-Type': 'text/plain'});
         risposta.end('not found\n');
         return;
      }
      const intestazioni = {'Content-Type': tipi[path.extname(file)] || 'application/octet-stream',
                            'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding'};
      let corpo = file;
      if (/\bgzip\b/.test(richiesta.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz')) {
         corpo = file + '.gz';
         intestazioni['Content-Encoding'] = 'gzip';
      }
      intestazioni['Content-Length'] = fs.statSync(corpo).size;
      risposta.writeHead(200, intestazioni);
      if (richiesta.method === 'HEAD') risposta.end();
      else fs.createReadStream(corpo).pipe(risposta);
   });
   server.listen(porta, '127.0.0.1', () => pronto(`http://127.0.0.1:${server.address().port}/`));
   return server;
}

if (import.meta.url === `file://${process.argv[1]}`) {
   const [sito, porta = '8080'] = process.argv.slice(2);
   servi(sito, Number(porta), (indirizzo) => console.log(`Aerolla in the browser: ${indirizzo}`));
}
