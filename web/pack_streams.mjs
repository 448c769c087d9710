// Splits the browser's copy of the data (the web_data target's folder) into the first download
// and the packs that stream in after the title:
//   node web/pack_streams.mjs WEB_DATA SPRITE_LIST FIRST_SCREEN_LIST
// writes WEB_DATA/first/ (what the title needs: the atlas index, the pages of the first screen's
// sprites and those read first, the audio index, the button's click) and WEB_DATA/packs/: one
// file per pack below and index.json naming them. A pack is a little-endian 32-bit length, that
// many bytes of JSON ([{"path", "size"}, ...], paths under the data folder), then the files'
// bytes in that order. The game waits on a pack only where a room needs it (browser_loop.cpp);
// music it never waits on.
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readFileSync, readdirSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";

// The packs, in the order the page fetches them when nothing asks otherwise: what a run of the
// first level waits for, the title's music (no sound plays before the first tap), the menus
// beyond the title, then level by level. A level's pictures and its music are packs of their
// own: a run waits for the pictures, and its music starts playing when it comes. `groups` are
// page groups of the sprite list (page=GROUP; a page=own sprite by its own name; "" the shared
// pages); a page goes to the first pack that claims it. Pages no pack claims go to "menus",
// effects to "run"; every piece of music is named.
const PACKS = [
    { name: "run", groups: ["run", "hud", "scenery"], sounds: ["snd_rain"] },
    { name: "level1", groups: ["bg_desert", "sword", "scn_desert"], sounds: [] },
    { name: "title", groups: [], sounds: ["snd_start_screen01"] },
    { name: "menus", groups: ["", "shop", "titleCn"], sounds: ["snd_cash_register", "snd_lockedLevel", "snd_unlockedLevel2"] },
    { name: "music1", groups: [], sounds: ["snd_music_desert"] },
    { name: "level2", groups: ["bg_arena", "arenaSword", "scn_arena"], sounds: [] },
    { name: "music2", groups: [], sounds: ["snd_music_arena"] },
    { name: "level3", groups: ["bg_ancientCity", "spear", "scn_ancient"], sounds: [] },
    { name: "music3", groups: [], sounds: ["snd_music_ancientCity"] },
    { name: "level4", groups: ["bg_mountain", "fire", "scn_mountain"], sounds: [] },
    { name: "music4", groups: [], sounds: ["snd_music_mountain"] },
    { name: "level5", groups: ["bg_space", "laser", "scn_space"], sounds: [] },
    { name: "music5", groups: [], sounds: ["snd_music_space"] },
];
const FIRST_SOUNDS = ["snd_button"];

const [data, spriteList, firstList] = process.argv.slice(2);
if (!firstList) {
    console.error("usage: node web/pack_streams.mjs WEB_DATA SPRITE_LIST FIRST_SCREEN_LIST");
    process.exit(2);
}
const fail = (m) => {
    console.error("pack_streams: " + m);
    process.exit(1);
};
const names = (file) => readFileSync(file, "utf8").split("\n").map((l) => l.replace(/#.*/, "").trim()).filter(Boolean);

const atlas = JSON.parse(readFileSync(join(data, "atlas.json"), "utf8"));
const audio = JSON.parse(readFileSync(join(data, "audio/index.json"), "utf8"));
const group = new Map(); // sprite → its page group
for (const line of names(spriteList)) {
    const name = line.split(/\s+/)[0];
    const page = /(?:^|\s)page=(\S+)/.exec(line)?.[1] ?? "";
    group.set(name, page === "own" ? name : page);
}
const pagesOf = (sprites) => new Set(sprites.flatMap((s) => atlas.sprites[s].frames.map((f) => f.page ?? 0)));

const owner = new Map(); // page → pack ("first" for the first download)
for (const p of pagesOf(names(firstList))) owner.set(p, "first");
for (const p of atlas.readFirst ?? []) owner.set(p, "first");
for (const pack of PACKS) {
    const sprites = Object.keys(atlas.sprites).filter((s) => group.has(s) && pack.groups.includes(group.get(s)));
    for (const p of pagesOf(sprites)) if (!owner.has(p)) owner.set(p, pack.name);
}
atlas.pages.forEach((_, p) => { if (!owner.has(p)) owner.set(p, "menus"); });

const soundOwner = new Map(FIRST_SOUNDS.map((s) => [s, "first"]));
for (const pack of PACKS) for (const s of pack.sounds) if (!soundOwner.has(s)) soundOwner.set(s, pack.name);
for (const [name, entry] of Object.entries(audio)) {
    if (soundOwner.has(name)) continue;
    if (entry.music) fail(`no pack plays the music ${name}: name it in web/pack_streams.mjs`);
    soundOwner.set(name, "run");
}

const files = new Map([["first", ["atlas.json", "audio/index.json"]], ...PACKS.map((p) => [p.name, []])]);
atlas.pages.forEach((file, p) => files.get(owner.get(p)).push(file));
for (const [name, entry] of Object.entries(audio)) {
    if (!audio[name] || !soundOwner.has(name)) continue;
    files.get(soundOwner.get(name)).push("audio/" + entry.file);
}

// Written through a temporary name, and only when different (what depends on them is not redone).
function put(path, bytes) {
    mkdirSync(dirname(path), { recursive: true });
    if (existsSync(path) && readFileSync(path).equals(bytes)) return;
    writeFileSync(path + ".part", bytes);
    renameSync(path + ".part", path);
}
const firstDir = join(data, "first"), packDir = join(data, "packs");
const wanted = new Set();
for (const f of files.get("first")) {
    put(join(firstDir, f), readFileSync(join(data, f)));
    wanted.add(join(firstDir, f));
}
for (const f of walk(firstDir)) if (!wanted.has(f)) rmSync(f);
const index = { packs: [] };
for (const pack of PACKS) {
    const list = files.get(pack.name).map((f) => ({ path: f, bytes: readFileSync(join(data, f)) }));
    const head = Buffer.from(JSON.stringify(list.map((f) => ({ path: f.path, size: f.bytes.length }))));
    const len = Buffer.alloc(4);
    len.writeUInt32LE(head.length);
    const body = Buffer.concat([len, head, ...list.map((f) => f.bytes)]);
    const file = pack.name + ".pack";
    put(join(packDir, file), body);
    index.packs.push({ name: pack.name, file, size: body.length,
                       hash: createHash("sha256").update(body).digest("hex").slice(0, 16) });
}
put(join(packDir, "index.json"), Buffer.from(JSON.stringify(index, null, 1) + "\n"));
for (const f of readdirSync(packDir)) if (f !== "index.json" && !index.packs.some((p) => p.file === f)) rmSync(join(packDir, f));

function walk(dir) {
    if (!existsSync(dir)) return [];
    return readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
        e.isDirectory() ? walk(join(dir, e.name)) : [join(dir, e.name)]);
}
console.log("pack_streams: first download " + files.get("first").length + " files; packs " +
            index.packs.map((p) => `${p.name} ${Math.round(p.size / 1024)} KB`).join(", "));
