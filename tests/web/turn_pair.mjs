// A busy run's turns in the page, for two builds of the site taken in turn (the machine's load
// moves; a round's two runs meet the same load):
//   node tests/web/turn_pair.mjs OLD_SITE NEW_SITE [ROUNDS] [SECONDS]
// Each run is Outer Space flown by the autopilot, as in figures.mjs, timed for SECONDS (default
// 12) after the count-in; it prints each run's medians (the turn, the game's frame, the rest
// before drawing, the drawing, the autopilot's part of the rest and the turn without it) and
// then, with the page's WebGL calls counted (which slows them, so in runs of their own), the calls
// a turn by name, the draws and the textures they use.
// Nothing here is a test: the numbers depend on the machine and its load.
import { launch, median, openBusyRun, status } from "./harness.mjs";
import { serve } from "../../web/serve.mjs";

const [oldSite, newSite] = process.argv.slice(2, 4);
if (!newSite) {
    console.error("usage: node tests/web/turn_pair.mjs OLD_SITE NEW_SITE [ROUNDS] [SECONDS]");
    process.exit(2);
}
const rounds = Number(process.argv[4] || 4);
const seconds = Number(process.argv[5] || 12);

// Counts every call of the WebGL context between two animation frames; each draw is kept with
// the texture bound to unit 0 and the program in use.
function countCalls() {
    const ids = new WeakMap();
    let next = 1;
    const id = (o) => (o ? ids.get(o) ?? (ids.set(o, next++), ids.get(o)) : 0);
    const turns = [];
    let turn = { calls: {}, draws: [] };
    let texture = 0, program = 0;
    const sizes = {}; // texture → its pixels, as last given

    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (fn) => raf((t) => {
        if (Object.keys(turn.calls).length) turns.push(turn);
        if (turns.length > 600) turns.shift();
        turn = { calls: {}, draws: [] };
        fn(t);
    });
    for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
        for (const name of Object.getOwnPropertyNames(proto)) {
            const d = Object.getOwnPropertyDescriptor(proto, name);
            if (typeof d.value !== "function" || name === "constructor") continue;
            const f = d.value;
            proto[name] = function (...args) {
                turn.calls[name] = (turn.calls[name] || 0) + 1;
                if (name === "bindTexture") texture = id(args[1]);
                if (name === "useProgram") program = id(args[0]);
                if (name === "texImage2D") sizes[texture] = args.length >= 9 ? `${args[3]}x${args[4]}` : `${args[5]?.width}x${args[5]?.height}`;
                if (name === "drawArrays" || name === "drawElements") turn.draws.push([texture, sizes[texture], program, args[name === "drawArrays" ? 2 : 1]]);
                return f.apply(this, args);
            };
        }
    }
    window.ovraCalls = () => turns;
}

async function busyRun(browser, site, counted) {
    const context = await browser.newContext({ viewport: { width: 480, height: 600 } });
    try {
        if (counted) await context.addInitScript(countCalls);
        const page = await openBusyRun(context, site.url);
        await page.waitForTimeout(seconds * 1000);
        if (counted) return summariseCalls(await page.evaluate(() => window.ovraCalls()));
        const s = await status(page);
        const turns = s.turns.slice(-600).filter(([, , , steps]) => steps > 0);
        const ms = (values) => +median(values).toFixed(4);
        return {
            turns: turns.length,
            turn: ms(turns.map(([f, o, d]) => f + o + d)),
            frame: ms(turns.map(([f, , , steps]) => f / steps)),
            other: ms(turns.map(([, o]) => o)),
            draw: ms(turns.map(([, , d]) => d)),
            // Of the rest, the autopilot's planning (builds that time it), and the turn without it.
            pilot: ms(turns.map(([, , , , a]) => a ?? NaN)),
            player: ms(turns.map(([f, o, d, , a]) => f + o + d - (a ?? NaN))),
        };
    } finally {
        await context.close();
    }
}

function summariseCalls(turns) {
    const drawing = turns.filter((t) => t.draws.length > 0);
    const n = drawing.length;
    const calls = {};
    for (const t of drawing) for (const [k, v] of Object.entries(t.calls)) calls[k] = (calls[k] || 0) + v;
    const per = Object.fromEntries(Object.entries(calls).sort((a, b) => b[1] - a[1]).map(([k, v]) => [k, +(v / n).toFixed(2)]));
    const all = Object.values(calls).reduce((a, b) => a + b, 0);
    const textures = drawing.map((t) => new Set(t.draws.map(([tex]) => tex)).size);
    return {
        turns: n,
        callsATurn: +(all / n).toFixed(1),
        drawsATurn: +(drawing.reduce((a, t) => a + t.draws.length, 0) / n).toFixed(2),
        texturesATurn: +(textures.reduce((a, b) => a + b, 0) / n).toFixed(2),
        byName: per,
        lastTurnDraws: drawing.at(-1)?.draws,
    };
}

const sites = [await serve(oldSite), await serve(newSite)];
const browser = await launch();
const report = { rounds: [], calls: {} };
try {
    for (let r = 0; r < rounds; r++) {
        const round = {};
        for (const [name, site] of [["old", sites[0]], ["new", sites[1]]]) round[name] = await busyRun(browser, site, false);
        report.rounds.push(round);
        console.error(JSON.stringify(round));
    }
    for (const [name, site] of [["old", sites[0]], ["new", sites[1]]]) report.calls[name] = await busyRun(browser, site, true);
} finally {
    await browser.close();
    for (const s of sites) s.server.close();
}
const pick = (name, key) => report.rounds.map((r) => r[name][key]);
const span = (v) => `${median(v)} (${Math.min(...v)}–${Math.max(...v)})`;
report.summary = Object.fromEntries(["old", "new"].map((name) => [name, Object.fromEntries(
    ["turn", "frame", "other", "draw", "pilot", "player"].map((k) => [k, span(pick(name, k))]))]));
console.log(JSON.stringify(report, null, 2));
