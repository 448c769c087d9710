// Writes the site's service worker: web/sw.js with the build's content hash and the list of the
// site's files filled in, so that any change to any file makes a new worker (and a new cache).
//   node web/service_worker.mjs SITE_DIR
// The worker is written only when it changes.
import { createHash } from "node:crypto";
import { existsSync, readFileSync, readdirSync, renameSync, statSync, writeFileSync } from "node:fs";
import { dirname, join, relative, sep } from "node:path";
import { fileURLToPath } from "node:url";

const site = process.argv[2];
if (!site || !statSync(site, { throwIfNoEntry: false })?.isDirectory()) {
    console.error("usage: node web/service_worker.mjs SITE_DIR");
    process.exit(2);
}
const WORKER = "sw.js";

function walk(dir) {
    return readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
        e.isDirectory() ? walk(join(dir, e.name)) : [join(dir, e.name)]);
}

const files = walk(site)
    .map((f) => relative(site, f).split(sep).join("/"))
    .filter((f) => f !== WORKER && !f.endsWith(".part"))
    .sort();
const hash = createHash("sha256");
for (const f of files) {
    hash.update(f + "\0");
    hash.update(readFileSync(join(site, f)));
}
const build = hash.digest("hex").slice(0, 16);
// The page itself is asked for as the folder ("./") as well as by name.
const urls = ["./", ...files];
const template = readFileSync(join(dirname(fileURLToPath(import.meta.url)), "sw.js"), "utf8");
const text = template.replace("@BUILD@", build).replace(/\["\.\/"\]; \/\/ @FILES@/, JSON.stringify(urls) + ";");
const out = join(site, WORKER);
if (!existsSync(out) || readFileSync(out, "utf8") !== text) {
    writeFileSync(out + ".part", text);
    renameSync(out + ".part", out);
}
console.log(`web: service worker for build ${build} (${files.length} files)`);
