// The browser build in a real browser: Debian's chromium, headless, the site served on 127.0.0.1.
// Run with tests/web/run.sh (after bash scripts/web.sh and a desktop build to replay with).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";

import { serve } from "../../web/serve.mjs";
import {
    ROOT, SITE, canvasColours, launch, nativeBinary, openGame, pressStart, roomPoint, startSite, state, status, tapToPlay,
    waitFor, waitFrames,
} from "./harness.mjs";

let browser, site;
before(async () => {
    site = await startSite();
    browser = await launch();
});
after(async () => {
    await browser?.close();
    site?.server.close();
});

// Counts the audio contexts the page makes, so a test can tell when sound started.
const countAudioContexts = () => {
    window.audioContextsMade = 0;
    for (const name of ["AudioContext", "webkitAudioContext"]) {
        const Real = window[name];
        if (!Real) continue;
        window[name] = class extends Real {
            constructor(...a) {
                super(...a);
                window.audioContextsMade++;
            }
        };
    }
};

async function withContext(options, body) {
    const context = await browser.newContext({ viewport: { width: 480, height: 600 }, ...options });
    try {
        return await body(context);
    } finally {
        await context.close();
    }
}

// The autopilot hands back, and the balloon is held down into whatever comes, to the run's end.
async function crash(page) {
    await page.evaluate(() => window.ovra.autoplay(false));
    await page.keyboard.down("ArrowDown");
    await waitFor(page, () => window.ovra.state().state.global.isGameOver === 1, null, 120000);
    await page.keyboard.up("ArrowDown");
}

function tempDir() {
    return mkdtempSync(join(tmpdir(), "ovra-web-test-"));
}

// The desktop binary replays the last dump's timeline headless and comes to every dump's state.
function assertReplaysTo(dumps) {
    const last = dumps[dumps.length - 1];
    const dir = tempDir();
    try {
        const timeline = join(dir, "timeline.txt");
        writeFileSync(timeline, last.timeline);
        const bin = nativeBinary();
        const out = execFileSync(bin, [
            "--headless", "--seed", String(last.seed), "--network", "off", "--data-dir", join(dir, "save"),
            "--assets-dir", join(dirname(bin), "data"), "--input", timeline,
            "--frames", String(last.frame), "--state-at", dumps.map((d) => d.frame).join(","),
        ], { maxBuffer: 64 << 20 }).toString().trim().split("\n").map((l) => JSON.parse(l));
        assert.equal(out.length, dumps.length);
        dumps.forEach((d, i) => assert.deepEqual(out[i], d.state, `frame ${d.frame}`));
    } finally {
        rmSync(dir, { recursive: true, force: true });
    }
}

describe("the page", () => {
    test("loads, starts sound on the first tap, starts a run, holds and releases", () =>
        withContext({}, async (context) => {
            await context.addInitScript(countAudioContexts);
            const { page, log } = await openGame(context, site.url, "?seed=7&network=off");
            assert.equal(await page.title(), "Ovra Balloon");
            assert.ok(await page.locator("link[rel=icon]").count());
            // Before the first tap: the title drawn under "tap to play", and no sound at all.
            assert.ok(await page.locator("#tap").isVisible());
            assert.ok(await page.locator("#loading").isHidden());
            assert.equal((await status(page)).room, "rm_start");
            assert.equal(await page.evaluate(() => window.audioContextsMade), 0);
            assert.equal((await status(page)).sound, false);

            await tapToPlay(page);
            await waitFrames(page, 2);
            assert.equal((await status(page)).sound, true);
            assert.equal(await page.evaluate(() => window.audioContextsMade), 1);
            assert.equal((await status(page)).room, "rm_start", "the tap to play is no tap on the game");

            await pressStart(page);
            // The balloon rises by itself; held, it sinks; let go, it rises again.
            const balloonY = async () => (await state(page)).state.instances.find((i) => i.type === "o_balloon")?.y;
            const p = await roomPoint(page, 240, 450);
            await page.mouse.move(p.x, p.y);
            await page.mouse.down();
            await waitFrames(page, 8);
            const held = await balloonY();
            await waitFrames(page, 8);
            const heldLater = await balloonY();
            await page.mouse.up();
            await waitFrames(page, 8);
            const released = await balloonY();
            assert.ok(held !== undefined && heldLater !== undefined && released !== undefined, "the balloon flies");
            assert.ok(heldLater > held, `held: ${held} → ${heldLater}`);
            assert.ok(released < heldLater, `released: ${heldLater} → ${released}`);

            assert.ok((await canvasColours(page)) > 50, "the canvas shows the run");
            // Keys that would scroll a page stay with the game.
            await page.keyboard.press("Space");
            await page.keyboard.press("PageDown");
            await page.mouse.wheel(0, 400);
            assert.equal(await page.evaluate(() => window.scrollY + document.documentElement.scrollTop), 0);
            assert.deepEqual(log.errors, []);
        }));

    test("the canvas keeps the room's shape at any window size, at the screen's density", () =>
        withContext({ viewport: { width: 1000, height: 600 }, deviceScaleFactor: 2 }, async (context) => {
            const { page, log } = await openGame(context, site.url, "?seed=3&network=off");
            const layout = () =>
                page.evaluate(() => {
                    const c = document.getElementById("canvas");
                    const r = c.getBoundingClientRect();
                    return { x: r.x, y: r.y, w: r.width, h: r.height, pw: c.width, ph: c.height };
                });
            assert.deepEqual(await layout(), { x: 260, y: 0, w: 480, h: 600, pw: 960, ph: 1200 });
            await page.setViewportSize({ width: 400, height: 900 }); // a phone held upright
            await waitFrames(page, 3);
            assert.deepEqual(await layout(), { x: 0, y: 200, w: 400, h: 500, pw: 800, ph: 1000 });
            // Touches land where the room is drawn, in the new layout too.
            await tapToPlay(page);
            await pressStart(page);
            assert.ok((await canvasColours(page)) > 50);
            assert.deepEqual(log.errors, []);
        }));

    test("several fingers are one touch, held until the last one lifts", () =>
        withContext({ hasTouch: true }, async (context) => {
            const { page, log } = await openGame(context, site.url, "?seed=8&network=off");
            await tapToPlay(page);
            await pressStart(page);
            const started = (await status(page)).frame;
            const cdp = await context.newCDPSession(page);
            const a = { ...(await roomPoint(page, 150, 450)), id: 1 };
            const b = { ...(await roomPoint(page, 330, 450)), id: 2 };
            // Each event lists the fingers down after it.
            const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
            const balloonY = async () => (await state(page)).state.instances.find((i) => i.type === "o_balloon")?.y;
            await touch("touchStart", [a]);
            await touch("touchStart", [a, b]);
            await waitFrames(page, 4);
            await touch("touchEnd", [b]); // the first finger lifts, the second stays
            const y0 = await balloonY();
            await waitFrames(page, 6);
            const y1 = await balloonY();
            assert.ok(y1 > y0, `still held: ${y0} → ${y1}`);
            await touch("touchEnd", []);
            await waitFrames(page, 6);
            const y2 = await balloonY();
            assert.ok(y2 < y1, `let go: ${y1} → ${y2}`);
            const touches = (await state(page)).timeline.split("\n").filter((l) => +l.split(" ")[0] > started);
            assert.equal(touches.filter((l) => l.includes("touch-down")).length, 1, touches.join("\n"));
            assert.equal(touches.filter((l) => l.includes("touch-up")).length, 1, touches.join("\n"));
            assert.deepEqual(log.errors, []);
        }));

    test("fullscreen from the button and from F11", () =>
        withContext({ viewport: { width: 400, height: 700 } }, async (context) => {
            const { page, log } = await openGame(context, site.url, "?seed=3&network=off");
            await tapToPlay(page);
            const full = () => page.evaluate(() => document.fullscreenElement && document.fullscreenElement.id);
            // The button goes where the canvas would leave it no room beside the game's own buttons.
            await page.setViewportSize({ width: 480, height: 600 });
            await page.locator("#fullscreen").waitFor({ state: "hidden", timeout: 5000 });
            await page.setViewportSize({ width: 400, height: 700 });
            await page.locator("#fullscreen").waitFor({ state: "visible", timeout: 5000 });
            await page.locator("#fullscreen").click();
            await waitFor(page, () => document.fullscreenElement !== null);
            assert.equal(await full(), "stage");
            await page.keyboard.press("F11");
            await waitFor(page, () => document.fullscreenElement === null);
            await page.keyboard.press("F11");
            await waitFor(page, () => document.fullscreenElement !== null);
            assert.equal(await full(), "stage");
            assert.equal((await status(page)).room, "rm_start");
            assert.deepEqual(log.errors, []);
        }));

    test("the tab going out of sight pauses the run", () =>
        withContext({}, async (context) => {
            const { page, log } = await openGame(context, site.url, "?seed=4&network=off");
            await tapToPlay(page);
            await pressStart(page);
            await waitFrames(page, 100);
            assert.equal((await status(page)).paused, false);
            const setHidden = (hidden) =>
                page.evaluate((h) => {
                    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
                    Object.defineProperty(document, "visibilityState", {
                        configurable: true, get: () => (h ? "hidden" : "visible"),
                    });
                    document.dispatchEvent(new Event("visibilitychange"));
                }, hidden);
            await setHidden(true);
            await setHidden(false);
            await waitFrames(page, 3);
            assert.equal((await status(page)).paused, true, "back on the tab, the player finds the run paused");
            assert.deepEqual(log.errors, []);
        }));
});

describe("sound", () => {
    test("without Web Audio the game plays on silently", () =>
        withContext({}, async (context) => {
            await context.addInitScript(() => {
                delete window.AudioContext;
                delete window.webkitAudioContext;
            });
            const { page, log } = await openGame(context, site.url, "?seed=5&network=off");
            await tapToPlay(page);
            await pressStart(page);
            await waitFrames(page, 60);
            assert.equal((await status(page)).sound, false);
            assert.ok((await canvasColours(page)) > 50);
            assert.deepEqual(log.errors, []);
        }));
});

describe("saves", () => {
    test("a crash saves the coins enciphered as on the desktop, and a new tab reads them back", () =>
        withContext({}, async (context) => {
            const { page, log } = await openGame(context, site.url, "?seed=21&network=off&autoplay");
            await tapToPlay(page);
            // The autopilot flies until it has some coins, then crashes.
            await waitFor(page, () => window.ovra.state().state.global.coinsCollected >= 2, null, 120000);
            await crash(page);
            await waitFor(page, () => { const s = window.ovra.storage(); return s.flushes > 0 && s.idle; });
            const before = (await state(page)).state.global;
            assert.ok(before.numCoins >= 2, `coins: ${before.numCoins}`);
            const flushes = (await status(page)).flushes;
            assert.ok(flushes > 0);
            await page.close(); // the tab closes right after the run

            const again = await openGame(context, site.url, "?seed=22&network=off");
            const after = (await state(again.page)).state.global;
            assert.equal(after.numCoins, before.numCoins);

            // The file itself, from IndexedDB, reads on the desktop as the same coins.
            const text = await again.page.evaluate((name) => new Promise((ok, fail) => {
                const req = indexedDB.open("/save");
                req.onerror = () => fail(req.error);
                req.onsuccess = () => {
                    const get = req.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/save/" + name);
                    get.onsuccess = () => ok(new TextDecoder().decode(get.result.contents));
                    get.onerror = () => fail(get.error);
                };
            }), before.settingsFile);
            assert.ok(!text.includes(`=${before.numCoins}\n`) && !text.includes(`="${before.numCoins}"`),
                      "stored values are enciphered");
            const dir = tempDir();
            try {
                writeFileSync(join(dir, before.settingsFile), text);
                const saved = JSON.parse(execFileSync(nativeBinary(), ["--print-save", "--data-dir", dir]).toString());
                assert.equal(saved.coins, before.numCoins);
            } finally {
                rmSync(dir, { recursive: true, force: true });
            }
            assert.deepEqual(log.errors, []);
            assert.deepEqual(again.log.errors, []);
        }));

    test("the browser's back button leaves a watched replay for the leaderboard, and the page stays", () =>
        withContext({}, async (context) => {
            // A crashed run is the level's best so far: it is stored to be watched.
            const { page, log } = await openGame(context, site.url, "?seed=21&network=off&autoplay");
            await tapToPlay(page);
            await waitFor(page, () => window.ovra.status().room === "rm_game");
            await waitFrames(page, 40);
            await crash(page);
            await waitFor(page, () => { const s = window.ovra.storage(); return s.flushes > 0 && s.idle; });
            await page.close();

            const again = await openGame(context, site.url, "?seed=22&network=off");
            await tapToPlay(again.page);
            const tap = async (x, y) => {
                const p = await roomPoint(again.page, x, y);
                await again.page.mouse.click(p.x, p.y);
            };
            await tap(430, 430); // the title's leaderboard button
            await waitFor(again.page, () => window.ovra.status().room === "rm_leaderboard");
            await waitFrames(again.page, 5);
            const address = again.page.url();
            await tap(240, 562); // Watch
            await waitFor(again.page, () => window.ovra.status().room === "rm_game");
            await waitFrames(again.page, 30);
            await again.page.goBack();
            await waitFor(again.page, () => window.ovra.status().room === "rm_leaderboard");
            assert.equal(again.page.url(), address, "the page stays");
            await waitFrames(again.page, 5);
            assert.equal((await status(again.page)).room, "rm_leaderboard");
            assert.deepEqual(log.errors, []);
            assert.deepEqual(again.log.errors, []);
        }));

    test("with storage denied the game plays on with what it has, and says so once", () =>
        withContext({}, async (context) => {
            await context.addInitScript(() => {
                Object.defineProperty(window, "indexedDB", {
                    configurable: true,
                    get() { throw new DOMException("The user denied access to storage.", "SecurityError"); },
                });
            });
            const { page, log } = await openGame(context, site.url, "?seed=6&network=off&autoplay");
            await tapToPlay(page);
            await waitFor(page, () => window.ovra.status().room === "rm_game");
            await waitFrames(page, 60);
            await crash(page);
            await waitFrames(page, 30);
            const s = await page.evaluate(() => window.ovra.storage());
            assert.equal(s.broken, true);
            assert.ok((await status(page)).flushes > 0, "the settings were written (in memory)");
            assert.equal(log.warnings.filter((w) => /storage/.test(w)).length, 1, log.warnings.join("\n"));
            assert.deepEqual(log.errors, []);
        }));
});

describe("determinism", () => {
    test("a browser session and its headless replay give the same states", () =>
        withContext({}, async (context) => {
            const { page, log } = await openGame(context, site.url, "?seed=11&network=off");
            await tapToPlay(page);
            await pressStart(page);
            const dumps = [];
            const p = await roomPoint(page, 200, 400);
            for (let i = 0; i < 4; i++) {
                await waitFrames(page, 25 + 7 * i);
                await page.mouse.move(p.x + 9 * i, p.y);
                await page.mouse.down();
                await waitFrames(page, 12);
                await page.mouse.up();
                dumps.push(await state(page));
            }
            assertReplaysTo(dumps);
            assert.deepEqual(log.errors, []);
        }));
});

describe("installed", () => {
    test("the manifest names the game, its icons, colours and portrait orientation", () =>
        withContext({}, async (context) => {
            const { page, log } = await openGame(context, site.url, "?seed=2&network=off");
            const manifest = await page.evaluate(async () => {
                const link = document.querySelector("link[rel=manifest]");
                const m = await (await fetch(link.href)).json();
                const sizes = [];
                for (const icon of m.icons.filter((i) => i.type === "image/png")) {
                    const img = new Image();
                    img.src = new URL(icon.src, link.href).href;
                    await img.decode();
                    sizes.push([icon.sizes, `${img.naturalWidth}x${img.naturalHeight}`]);
                }
                return { ...m, sizes };
            });
            assert.equal(manifest.name, "Ovra Balloon");
            assert.equal(manifest.orientation, "portrait");
            assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
            assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
            assert.ok(manifest.sizes.length >= 2);
            for (const [said, real] of manifest.sizes) assert.equal(real, said);
            assert.deepEqual(log.errors, []);
        }));

    test("after one visit the game starts and plays a whole run with the network off", () =>
        withContext({}, async (context) => {
            // A server of its own, stopped for the second visit: nothing can come from it then.
            const own = await startSite();
            let page, log;
            try {
                ({ page, log } = await openGame(context, own.url, "?seed=12&network=off"));
                await waitFor(page, () => window.ovra.worker().controlled && window.ovra.cached && window.ovra.cached());
            } finally {
                own.server.close();
                own.server.closeAllConnections();
            }
            const cdp = await context.newCDPSession(page);
            await cdp.send("Network.enable");
            await cdp.send("Network.emulateNetworkConditions",
                           { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
            await page.reload();
            await page.waitForFunction(() => window.ovra && window.ovra.times.firstFrame !== null, null, { timeout: 60000 });
            assert.equal(await page.evaluate(() => navigator.onLine), false);
            await tapToPlay(page);
            await pressStart(page);
            await waitFrames(page, 60);
            await crash(page);
            assert.ok((await canvasColours(page)) > 50, "the run's end is drawn");
            assert.deepEqual(log.errors, []);
        }));

    test("a new build is announced while an older one plays, and is the one the next visit plays", () =>
        withContext({}, async (context) => {
            const dir = tempDir();
            try {
                cpSync(SITE, dir, { recursive: true });
                const own = await serve(dir);
                try {
                    const rebuild = (mark) => {
                        appendFileSync(join(dir, "page.css"), `\n/* ${mark} */\n`);
                        execFileSync(process.execPath, [join(ROOT, "web/service_worker.mjs"), dir]);
                    };
                    const css = (page) => page.evaluate(async () => (await fetch("page.css")).text());
                    const first = await openGame(context, own.url, "?seed=13&network=off");
                    await waitFor(first.page, () => window.ovra.worker().controlled && window.ovra.cached());
                    await first.page.close();

                    rebuild("build two");
                    const second = await openGame(context, own.url, "?seed=13&network=off");
                    assert.ok(!(await css(second.page)).includes("build two"), "the visit plays the build it has");
                    // The browser looks for a new worker on each visit; copying the build can take a while.
                    await waitFor(second.page, () => window.ovra.worker().updateReady, null, 150000);
                    assert.ok(await second.page.locator("#update").isVisible());
                    await second.page.close();

                    const third = await openGame(context, own.url, "?seed=13&network=off");
                    assert.ok((await css(third.page)).includes("build two"), "the next visit plays the new build");
                    assert.ok(await third.page.locator("#update").isHidden());

                    // A tap on the notice plays the newer build at once.
                    rebuild("build three");
                    await third.page.reload();
                    await third.page.waitForFunction(() => window.ovra && window.ovra.times.firstFrame !== null);
                    await waitFor(third.page, () => window.ovra.worker().updateReady, null, 150000);
                    await Promise.all([third.page.waitForNavigation(), third.page.locator("#update").click()]);
                    await third.page.waitForFunction(() => window.ovra && window.ovra.times.firstFrame !== null);
                    assert.ok((await css(third.page)).includes("build three"));
                    const caches = await third.page.evaluate(() => caches.keys());
                    assert.equal(caches.length, 1, `one build kept: ${caches}`);
                    for (const l of [first.log, second.log]) assert.deepEqual(l.errors, []);
                } finally {
                    own.server.close();
                    own.server.closeAllConnections();
                }
            } finally {
                rmSync(dir, { recursive: true, force: true });
            }
        }));
});

describe("phones", () => {
    test("no pinch or double-tap zoom over the canvas, no selection or callout on a long press", () =>
        withContext({ viewport: { width: 400, height: 800 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
                    async (context) => {
            const { page, log } = await openGame(context, site.url, "?seed=14&network=off");
            await tapToPlay(page);
            const cdp = await context.newCDPSession(page);
            const c = await roomPoint(page, 240, 300);
            await page.evaluate(() => {
                window.menusAsked = 0;
                document.addEventListener("contextmenu", (e) => { if (!e.defaultPrevented) window.menusAsked++; });
            });
            const scale = () => page.evaluate(() => window.visualViewport.scale);
            await cdp.send("Input.synthesizePinchGesture",
                           { x: c.x, y: c.y, scaleFactor: 2.5, relativeSpeed: 1200, gestureSourceType: "touch" });
            assert.equal(await scale(), 1, "pinch");
            await cdp.send("Input.synthesizeTapGesture", { x: c.x, y: c.y, tapCount: 2, gestureSourceType: "touch" });
            await page.waitForTimeout(400);
            assert.equal(await scale(), 1, "double tap");
            await cdp.send("Input.synthesizeTapGesture", { x: c.x, y: c.y, duration: 1500, gestureSourceType: "touch" });
            assert.equal(await page.evaluate(() => String(window.getSelection())), "");
            assert.equal(await page.evaluate(() => window.menusAsked), 0, "no context menu");
            const style = await page.evaluate(() => {
                const s = getComputedStyle(document.getElementById("canvas"));
                return { touch: s.touchAction, select: s.userSelect || s.webkitUserSelect };
            });
            assert.deepEqual(style, { touch: "none", select: "none" });
            assert.deepEqual(log.errors, []);
        }));
});

describe("data after the title", () => {
    test("the title draws from the first download alone; a run whose data has not come waits under a cue", () =>
        withContext({}, async (context) => {
            // The packs stay away until let through.
            await context.route("**/packs/*.pack", (route) => route.abort());
            const { page, log } = await openGame(context, site.url, "?seed=15&network=off");
            await waitFrames(page, 30);
            assert.equal((await status(page)).awaitedPages, 0, "every picture of the title is in the first download");
            assert.ok((await canvasColours(page)) > 50);
            await tapToPlay(page);
            await pressStart(page);
            await waitFor(page, () => window.ovra.status().held);
            const held = (await status(page)).frame;
            await page.waitForTimeout(600);
            assert.equal((await status(page)).frame, held, "no step of the run while its data is away");
            assert.ok(await page.locator("#waiting").isVisible());
            assert.ok((await canvasColours(page)) > 50, "the canvas keeps the last frame under the cue");

            await context.unroute("**/packs/*.pack");
            await waitFor(page, () => !window.ovra.status().held);
            await waitFrames(page, 30);
            const s = await status(page);
            assert.equal(s.room, "rm_game");
            assert.equal(s.awaitedPages, 0);
            assert.ok(await page.locator("#waiting").isHidden());
            assert.ok((await canvasColours(page)) > 50);
            // Nothing but the packs' own notes while they were away.
            assert.deepEqual(log.errors.filter((e) => !/packs\/|Failed to load resource/.test(e)), []);
            assert.deepEqual(log.warnings.filter((w) => !/pack|ScriptProcessorNode/.test(w)), []);
        }));

    test("a run starts without its level's music, which plays once it comes, and the run is the same", () =>
        withContext({}, async (context) => {
            await context.route("**/packs/music*.pack", (route) => route.abort());
            const { page, log } = await openGame(context, site.url, "?seed=16&network=off");
            await tapToPlay(page);
            await pressStart(page);
            await waitFor(page, () => !window.ovra.status().held);
            const p = await roomPoint(page, 240, 400);
            await page.mouse.move(p.x, p.y);
            await waitFrames(page, 40);
            await page.mouse.down();
            await waitFrames(page, 15);
            await page.mouse.up();
            const without = await state(page);
            let s = await status(page);
            assert.equal(s.room, "rm_game");
            assert.equal(s.sound, true);
            assert.ok(s.awaitedSounds >= 1, "the level's music plays on its silent timing");

            await context.unroute("**/packs/music*.pack");
            await waitFor(page, () => window.ovra.status().awaitedSounds === 0);
            await page.mouse.down();
            await waitFrames(page, 15);
            await page.mouse.up();
            await waitFrames(page, 20);
            s = await status(page);
            assert.equal(s.room, "rm_game");
            assert.ok(s.holds <= 1, "held for the run's pictures at most, never for the music");
            assertReplaysTo([without, await state(page)]);
            assert.deepEqual(log.errors.filter((e) => !/packs\/|Failed to load resource/.test(e)), []);
        }));
});
