// The game's service worker: after one visit the whole site is in the browser's Cache Storage,
// so the game starts and plays with no network. The cache is named by the build's content hash
// (the site's files, hashed by web/service_worker.mjs, which writes that hash and the file list
// into this script): a new build is a new script, which the browser installs beside the running
// one; the page says an update is ready, and the next visit (or a tap on the notice) plays it.
// Old builds' caches go once the new one is active.
"use strict";
const BUILD = "@BUILD@";
const FILES = ["./"]; // @FILES@
const PREFIX = "ovra-balloon-";
const CACHE = PREFIX + BUILD;

self.addEventListener("install", (event) => {
    // Every file of the build, or none: a build half in the cache would start and then miss a file.
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys())
            if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
        await self.clients.claim();
    })());
});

// The page asks for the waiting build when the player taps the update notice.
self.addEventListener("message", (event) => {
    if (event.data === "ovra-update") self.skipWaiting();
});

// This build's files from its cache (the game's options ride in the query: ignored); anything
// else from the network.
self.addEventListener("fetch", (event) => {
    const req = event.request;
    if (req.method !== "GET" || new URL(req.url).origin !== self.location.origin) return;
    event.respondWith((async () => {
        const cache = await caches.open(CACHE);
        const hit = await cache.match(req, { ignoreSearch: true, ignoreVary: true });
        return hit || fetch(req);
    })());
});
