// An https front for a local http server, as a host's TLS terminator is:
// node https-front.mjs <port> <http port> <certificate> <key>
import fs from 'node:fs';
import http from 'node:http';
import https from 'node:https';

const [port, target, certificate, key] = process.argv.slice(2);

https.createServer({ cert: fs.readFileSync(certificate), key: fs.readFileSync(key) }, (request, reply) => {
  const onward = http.request({
    host: '127.0.0.1', port: Number(target), method: request.method, path: request.url,
    headers: { ...request.headers, 'x-forwarded-proto': 'https' },
  }, (answer) => {
    reply.writeHead(answer.statusCode, answer.headers);
    answer.pipe(reply);
  });
  onward.on('error', () => {
    reply.writeHead(502);
    reply.end();
  });
  request.pipe(onward);
}).listen(Number(port), '127.0.0.1', () => {
  console.log(`https front listening on 127.0.0.1:${port}`);
});
