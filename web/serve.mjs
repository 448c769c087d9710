// A small static server for the site in build/web/, on 127.0.0.1 only: the types a browser wants
// (application/wasm above all, for streaming compilation), gzip for whoever accepts it, and an
// ETag that lets a browser revalidate what it has (304), as an ordinary web server would send them. `node web/serve.mjs build/web [PORT]` prints the address
// (port 8080, or $OVRA_WEB_PORT, or any free one); the browser test imports serve().
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";
import { pathToFileURL } from "node:url";

const TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".svg": "image/svg+xml",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
    ".pack": "application/octet-stream",
};

// Serves `folder`; resolves to { url, server, sent } once listening. `sent` counts the bytes each
// path went out with (after compression), for the transfer figures.
export function serve(folder, port = 0) {
    const base = resolve(folder);
    const gzipped = new Map(); // path → { mtime, body }
    const sent = new Map();
    const server = createServer(async (req, res) => {
        try {
            const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
            let file = normalize(join(base, path));
            if (file !== base && !file.startsWith(base + sep)) throw new Error("outside");
            let info = await stat(file);
            if (info.isDirectory()) {
                file = join(file, "index.html");
                info = await stat(file);
            }
            const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
            const headers = {
                "Content-Type": TYPES[extname(file)] || "application/octet-stream",
                "Cache-Control": "no-cache",
                "Vary": "Accept-Encoding",
                // Isolated from other origins (the page needs none): the page's clock then
                // times to the microsecond, for the figures.
                "Cross-Origin-Opener-Policy": "same-origin",
                "Cross-Origin-Embedder-Policy": "require-corp",
                "ETag": etag,
            };
            if (req.headers["if-none-match"] === etag) {
                res.writeHead(304, headers);
                res.end();
                sent.set(path, (sent.get(path) || 0));
                return;
            }
            let body = await readFile(file);
            if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
                let z = gzipped.get(file);
                if (!z || z.mtime !== info.mtimeMs) {
                    z = { mtime: info.mtimeMs, body: gzipSync(body, { level: 6 }) };
                    gzipped.set(file, z);
                }
                body = z.body;
                headers["Content-Encoding"] = "gzip";
            }
            headers["Content-Length"] = body.length;
            res.writeHead(200, headers);
            res.end(req.method === "HEAD" ? undefined : body);
            sent.set(path, (sent.get(path) || 0) + body.length);
        } catch {
            res.writeHead(404, { "Content-Type": "text/plain" });
            res.end("not found\n");
        }
    });
    // Idle connections kept a minute, as ordinary servers keep them (node's own 5 s makes a
    // browser's service worker wait for its sockets when it copies a new build).
    server.keepAliveTimeout = 65000;
    return new Promise((ok, fail) => {
        server.once("error", fail);
        server.listen(port, "127.0.0.1", () => {
            ok({ url: `http://127.0.0.1:${server.address().port}/`, server, sent });
        });
    });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const folder = process.argv[2] || "build/web";
    const port = Number(process.argv[3] || process.env.OVRA_WEB_PORT || 8080);
    // A port in use already: any free one.
    const { url } = await serve(folder, port).catch((e) => (e.code === "EADDRINUSE" ? serve(folder, 0) : Promise.reject(e)));
    console.log(`Serving ${folder} at ${url} (Ctrl+C to stop)`);
}
