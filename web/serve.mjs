// Serves the browser build's folder over HTTP: `node web/serve.mjs SITE [PORT] [--lan]`. On this machine
// only (127.0.0.1) unless --lan, which also listens on the local network for a phone to open. Files go
// gzip-compressed where the browser takes it, as a web server would send them, and are revalidated on
// every visit so that a new build is seen (the service worker keeps the offline copy).
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { networkInterfaces } from "node:os";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
  ".webmanifest": "application/manifest+json", ".json": "application/json", ".txt": "text/plain",
};

const [siteArg, portArg, ...flags] = process.argv.slice(2);
if (!siteArg) {
  console.error("usage: node web/serve.mjs SITE [PORT] [--lan]");
  process.exit(2);
}
const site = resolve(siteArg);
const port = Number(portArg || 8080);
const lan = flags.includes("--lan");
const packed = new Map();  // path -> {mtime, body}

async function body(path, info) {
  const hit = packed.get(path);
  if (hit && hit.mtime === info.mtimeMs) return hit;
  const raw = await readFile(path);
  const entry = { mtime: info.mtimeMs, body: raw, gzip: gzipSync(raw, { level: 9 }) };
  packed.set(path, entry);
  return entry;
}

const server = createServer(async (request, response) => {
  try {
    const url = new URL(request.url, "http://localhost");
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith("/")) name += "index.html";
    const path = normalize(join(site, name));
    // Nothing outside the site's folder, whatever the address says.
    if (path !== site && !path.startsWith(site + sep)) throw Object.assign(new Error("outside"), { code: "ENOENT" });
    const info = await stat(path);
    if (!info.isFile()) throw Object.assign(new Error("not a file"), { code: "ENOENT" });
    const entry = await body(path, info);
    const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "");
    const headers = { "Content-Type": TYPES[extname(path)] || "application/octet-stream", "Cache-Control": "no-cache" };
    if (gzip) headers["Content-Encoding"] = "gzip";
    const data = gzip ? entry.gzip : entry.body;
    headers["Content-Length"] = data.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : data);
  } catch (err) {
    if (err.code !== "ENOENT") console.error(`frontline: ${request.url}: ${err.stack || err}`);
    response.writeHead(err.code === "ENOENT" ? 404 : 500, { "Content-Type": "text/plain" });
    response.end(err.code === "ENOENT" ? "not found\n" : "error\n");
  }
});

server.listen(port, lan ? "0.0.0.0" : "127.0.0.1", () => {
  const actual = server.address().port;
  console.log(`frontline: serving ${site} at http://localhost:${actual}/`);
  if (lan) {
    for (const list of Object.values(networkInterfaces()))
      for (const a of list || [])
        if (a.family === "IPv4" && !a.internal) console.log(`frontline: on the local network: http://${a.address}:${actual}/`);
  }
});
