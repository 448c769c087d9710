// What the browser tests and the figures share: the site served on 127.0.0.1, Debian's chromium
// through playwright-core, and the page's own hooks (window.ovra, see web/page.js).
import { existsSync, readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

import { serve } from "../../web/serve.mjs";

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
export const SITE = process.env.OVRA_WEB_SITE || join(ROOT, "build/web");
export const ROOM_W = 480, ROOM_H = 600;

// The desktop binary that replays browser sessions headless, and its data.
export function nativeBinary() {
    const candidates = [process.env.OVRA_NATIVE_BIN, join(ROOT, "build/dev/ovra-balloon"),
                        join(ROOT, "build/web-host/ovra-balloon")];
    const bin = candidates.find((c) => c && existsSync(c));
    if (!bin) throw new Error("no desktop build of ovra-balloon to replay with (build the dev preset)");
    return bin;
}

// The flags every run here starts chromium with: nothing reaches out of this machine.
export async function launch() {
    const root = typeof process.getuid === "function" && process.getuid() === 0;
    return chromium.launch({
        executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
        headless: true,
        chromiumSandbox: !root, // --no-sandbox only where chromium refuses to run as root
        args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--proxy-server=http://127.0.0.1:9",
               "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"],
    });
}

export async function startSite() {
    return serve(SITE);
}

// Opens the game in a new tab of `context` and waits for its first frame. The console's errors
// and warnings are collected in `log`.
export async function openGame(context, url, query = "") {
    const page = await context.newPage();
    const log = { errors: [], warnings: [] };
    page.on("console", (m) => {
        if (m.type() === "error") log.errors.push(m.text());
        else if (m.type() === "warning") log.warnings.push(m.text());
    });
    page.on("pageerror", (e) => log.errors.push(String(e)));
    await page.goto(url + query);
    await page.waitForFunction(() => window.ovra && window.ovra.times.firstFrame !== null, null, { timeout: 60000 });
    return { page, log };
}

export const status = (page) => page.evaluate(() => window.ovra.status());
export const state = (page) => page.evaluate(() => window.ovra.state());

export async function waitFrames(page, n) {
    const from = (await status(page)).frame;
    await page.waitForFunction((f) => window.ovra.status().frame >= f, from + n, { timeout: 60000, polling: 50 });
}

export async function waitFor(page, predicate, arg, timeout = 60000) {
    await page.waitForFunction(predicate, arg, { timeout, polling: 100 });
}

// A point of the room in page coordinates, through the canvas's letterbox.
export async function roomPoint(page, x, y) {
    const r = await page.locator("#canvas").boundingBox();
    return { x: r.x + (x * r.width) / ROOM_W, y: r.y + (y * r.height) / ROOM_H };
}

export async function tapToPlay(page) {
    await page.locator("#tap").click();
    await page.waitForFunction(() => document.getElementById("tap").hidden);
}

// A busy run: the settings of a player with Outer Space selected go into the page's storage, the
// page opens again with the autopilot, and the run is past its count-in. Returns the page.
export async function openBusyRun(context, url) {
    const settings = readFileSync(join(ROOT, "tests/golden/level5_outer_space/data/ovra_balloon_20.ovra"));
    let { page } = await openGame(context, url, "?seed=5&network=off");
    await page.evaluate((bytes) => new Promise((ok, fail) => {
        const req = indexedDB.open("/save");
        req.onerror = () => fail(req.error);
        req.onsuccess = () => {
            const tx = req.result.transaction("FILE_DATA", "readwrite");
            tx.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(bytes) },
                                            "/save/ovra_balloon_20.ovra");
            tx.oncomplete = () => ok();
            tx.onerror = () => fail(tx.error);
        };
    }), [...settings]);
    await page.close();
    ({ page } = await openGame(context, url, "?seed=5&network=off&autoplay"));
    await tapToPlay(page);
    await waitFor(page, () => window.ovra.status().room === "rm_game");
    await waitFrames(page, 150); // past the count-in
    return page;
}

// Presses the title's start button where the game has it.
export async function pressStart(page) {
    const s = await state(page);
    const button = s.state.instances.find((i) => i.type === "o_start_btn");
    if (!button) throw new Error("no start button in room " + s.state.room);
    const p = await roomPoint(page, button.x, button.y);
    await page.mouse.click(p.x, p.y);
    await waitFor(page, () => window.ovra.status().room === "rm_game");
}

// How many colours a picture of the canvas shows (sampled), decoded by the page itself.
export async function canvasColours(page) {
    const png = await page.locator("#canvas").screenshot();
    return page.evaluate(async (b64) => {
        const img = new Image();
        img.src = "data:image/png;base64," + b64;
        await img.decode();
        const c = document.createElement("canvas");
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext("2d");
        g.drawImage(img, 0, 0);
        const d = g.getImageData(0, 0, c.width, c.height).data;
        const seen = new Set();
        for (let i = 0; i < d.length; i += 4 * 7) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
        return seen.size;
    }, png.toString("base64"));
}

export function median(values) {
    const v = [...values].sort((a, b) => a - b);
    if (!v.length) return NaN;
    const m = Math.floor(v.length / 2);
    return v.length % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}
