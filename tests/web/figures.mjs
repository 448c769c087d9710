// The browser build's figures, measured in headless chromium with the site served locally:
//   node tests/web/figures.mjs [LOADS]
// - what a first visit transfers (gzip, as served), by file and in all;
// - the first drawn title frame after navigation, over LOADS fresh visits (default 10);
// - on a slow link (DevTools network emulation: 10 Mbit/s, 40 ms latency, served gzipped), over
//   LOADS fresh visits: the title's first frame after navigation, what came before it, and how
//   soon after the first tap a run of Desert Town starts (tapped at once, start pressed at once);
// - a busy run's turn times in the page: Outer Space flown by the autopilot for 20 seconds, and
//   the same frames replayed by the desktop binary headless (the game's frames alone, timed from
//   outside: a long replay less a short one); of the turn, the autopilot's planning, and the turn
//   without it (a player's).
// Prints a JSON report. Nothing here is a test: the numbers depend on the machine and its load.
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

import {
    ROOT, launch, median, nativeBinary, openBusyRun, openGame, pressStart, startSite, status, tapToPlay,
} from "./harness.mjs";

const loads = Number(process.argv[2] || 10);
const site = await startSite();
const browser = await launch();
const report = {};

async function fresh(body) {
    const context = await browser.newContext({ viewport: { width: 480, height: 600 } });
    try {
        return await body(context);
    } finally {
        await context.close();
    }
}

// Transfer of a first visit.
await fresh(async (context) => {
    site.sent.clear();
    const { page } = await openGame(context, site.url, "?seed=1");
    await page.waitForLoadState("networkidle");
    const files = Object.fromEntries([...site.sent].sort());
    const kb = (n) => Math.round(n / 1024);
    const total = [...site.sent.values()].reduce((a, b) => a + b, 0);
    report.transferKB = {
        code: kb((files["/ovra-balloon.wasm"] || 0) + (files["/ovra-balloon.js"] || 0)),
        data: kb(files["/ovra-balloon.data"] || 0),
        page: kb(total - (files["/ovra-balloon.wasm"] || 0) - (files["/ovra-balloon.js"] || 0) -
                 (files["/ovra-balloon.data"] || 0)),
        total: kb(total),
        files: Object.fromEntries(Object.entries(files).map(([k, v]) => [k, kb(v)])),
    };
});

// First drawn title frame, ms after navigation.
const firsts = [];
for (let i = 0; i < loads; i++) {
    firsts.push(await fresh(async (context) => {
        const { page } = await openGame(context, site.url, "?seed=1");
        return page.evaluate(() => window.ovra.times.firstFrame);
    }));
}
report.firstFrameMs = { median: Math.round(median(firsts)), all: firsts.map(Math.round) };

// On a slow link.
const slow = { firstFrameMs: [], runStartMs: [], beforeTitleKB: [] };
for (let i = 0; i < loads; i++) {
    await fresh(async (context) => {
        const page = await context.newPage();
        const cdp = await context.newCDPSession(page);
        await cdp.send("Network.enable");
        await cdp.send("Network.emulateNetworkConditions",
                       { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
        site.sent.clear();
        await page.goto(site.url + "?seed=1&network=off");
        await page.waitForFunction(() => window.ovra && window.ovra.times.firstFrame !== null, null,
                                   { timeout: 60000, polling: "raf" });
        // What had come in full by the first frame, as the page saw it (gzipped, with headers).
        slow.beforeTitleKB.push(await page.evaluate(() => {
            const t = window.ovra.times.firstFrame;
            const all = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
            return Math.round(all.filter((e) => e.responseEnd <= t).reduce((a, e) => a + e.transferSize, 0) / 1024);
        }));
        slow.firstFrameMs.push(await page.evaluate(() => window.ovra.times.firstFrame));
        await tapToPlay(page);
        await pressStart(page);
        await page.waitForFunction(() => !window.ovra.status().held, null, { timeout: 60000, polling: "raf" });
        slow.runStartMs.push(await page.evaluate(() => performance.now() - window.ovra.times.tapped));
    });
}
report.slowLink = {
    firstFrameMs: { median: Math.round(median(slow.firstFrameMs)), max: Math.round(Math.max(...slow.firstFrameMs)) },
    desertRunAfterTapMs: { median: Math.round(median(slow.runStartMs)), max: Math.round(Math.max(...slow.runStartMs)) },
    beforeTitleKB: { median: median(slow.beforeTitleKB), max: Math.max(...slow.beforeTitleKB) },
    all: slow,
};

// A busy run: the settings of a player with Outer Space selected go into the page's storage, and
// the autopilot flies there.
await fresh(async (context) => {
    const page = await openBusyRun(context, site.url);
    await page.waitForTimeout(20000);
    const s = await status(page);
    const turns = s.turns.slice(-600).filter(([, , , steps]) => steps > 0);
    const ms = (values) => +median(values).toFixed(3);
    const levelId = await page.evaluate(() => window.ovra.state().state.global.currLevel);
    report.busyRun = {
        level: (await page.evaluate(() => window.ovra.state().state.instances))
            .find((i) => i.id === levelId)?.type,
        turns: turns.length,
        medianTurnMs: ms(turns.map(([f, o, d]) => f + o + d)),
        medianFrameMs: ms(turns.map(([f, , , steps]) => f / steps)),
        medianOtherMs: ms(turns.map(([, o]) => o)),
        medianDrawMs: ms(turns.map(([, , d]) => d)),
        // Of the rest, the autopilot's planning; without it, the turn a player's busy run has.
        medianAutopilotMs: ms(turns.map(([, , , , a]) => a)),
        medianTurnWithoutAutopilotMs: ms(turns.map(([f, o, d, , a]) => f + o + d - a)),
        instances: (await page.evaluate(() => window.ovra.state().state.instances.length)),
    };
    // The page's mean over the same frames the desktop replays below.
    const all = s.turns.filter(([, , , steps]) => steps > 0);
    report.busyRun.meanFrameMs = +(all.reduce((a, [f]) => a + f, 0) / all.reduce((a, [, , , n]) => a + n, 0)).toFixed(4);

    const recorded = await page.evaluate(() => window.ovra.state());
    const dir = mkdtempSync(join(tmpdir(), "ovra-web-figures-"));
    try {
        writeFileSync(join(dir, "timeline.txt"), recorded.timeline);
        const bin = nativeBinary();
        const run = (frames) => {
            const save = join(dir, "save");
            rmSync(save, { recursive: true, force: true });
            mkdirSync(save);
            copyFileSync(join(ROOT, "tests/golden/level5_outer_space/data/ovra_balloon_20.ovra"),
                         join(save, "ovra_balloon_20.ovra"));
            const t = process.hrtime.bigint();
            execFileSync(bin, ["--headless", "--seed", String(recorded.seed), "--network", "off", "--data-dir", save,
                               "--assets-dir", join(dirname(bin), "data"), "--input", join(dir, "timeline.txt"),
                               "--frames", String(frames)]);
            return Number(process.hrtime.bigint() - t) / 1e6;
        };
        const frames = recorded.frame;
        const short = Math.min(...[1, 2, 3].map(() => run(150)));
        const long = Math.min(...[1, 2, 3].map(() => run(frames)));
        report.busyRun.desktopHeadlessMeanFrameMs = +((long - short) / (frames - 150)).toFixed(4);
        report.busyRun.replayedFrames = frames;
    } finally {
        rmSync(dir, { recursive: true, force: true });
    }
});

await browser.close();
site.server.close();
console.log(JSON.stringify(report, null, 2));
