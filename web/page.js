// The page around the game: the letterboxed canvas, the loading bar, the first "tap to play" (the
// gesture that lets the browser start sound), fullscreen, no scrolling or zooming, and a few
// functions for tests and figures (window.ovra). The game itself is ovra-balloon.js.
"use strict";
(function () {
    // Every room of the game is 480 × 600: the canvas keeps that shape at any window size.
    var ROOM_W = 480, ROOM_H = 600;
    var stage = document.getElementById("stage");
    var canvas = document.getElementById("canvas");
    var loading = document.getElementById("loading");
    var fill = document.getElementById("loading-fill");
    var loadingText = document.getElementById("loading-text");
    var tap = document.getElementById("tap");
    var failed = document.getElementById("failed");
    var waiting = document.getElementById("waiting");
    var times = { firstFrame: null, tapped: null, packsDone: null, waits: [], resumes: [] };
    var tapped = false;

    // The largest box of the room's shape that fits the stage, in CSS pixels; the game draws into
    // it at the screen's own density (SDL reads the canvas's CSS size on the resize that follows).
    // The fullscreen button sits in the stage's top right corner, in the margin beside or above the
    // canvas; with no margin wide enough it would cover the game's pause button, so it goes (F11 and
    // the settings screen's switch still work).
    var fullscreenButton = document.getElementById("fullscreen");
    var BUTTON_ROOM = 52; // CSS pixels: the button and its gap
    function fit() {
        var s = Math.min(stage.clientWidth / ROOM_W, stage.clientHeight / ROOM_H);
        var w = Math.max(1, Math.floor(ROOM_W * s)), h = Math.max(1, Math.floor(ROOM_H * s));
        canvas.style.width = w + "px";
        canvas.style.height = h + "px";
        fullscreenButton.hidden =
            (stage.clientWidth - w) / 2 < BUTTON_ROOM && (stage.clientHeight - h) / 2 < BUTTON_ROOM;
    }
    fit();
    // Registered before the game's own resize handler, so it always reads the new size.
    window.addEventListener("resize", fit);

    function toggleFullscreen() {
        var d = document;
        if (d.fullscreenElement || d.webkitFullscreenElement) {
            (d.exitFullscreen || d.webkitExitFullscreen).call(d);
            return;
        }
        var go = stage.requestFullscreen || stage.webkitRequestFullscreen;
        if (!go) return;
        var p = go.call(stage);
        if (p && p.catch) p.catch(function () {}); // refused (no gesture): stays as it is
    }
    fullscreenButton.addEventListener("click", function (e) {
        e.stopPropagation();
        toggleFullscreen();
    });

    // No page scrolling or zooming while playing: touches, wheels, pinches and the keys that
    // would scroll all stay with the game.
    var still = function (e) { e.preventDefault(); };
    document.addEventListener("touchmove", still, { passive: false });
    document.addEventListener("gesturestart", still, { passive: false });
    document.addEventListener("dblclick", still, { passive: false });
    // A second tap soon after the first is a double-tap zoom on phones that ignore the viewport's
    // no-zoom: it stays with the game (which reads the touches themselves, not the clicks).
    var lastTouchEnd = 0;
    document.addEventListener("touchend", function (e) {
        var now = e.timeStamp;
        if (now - lastTouchEnd < 350 && e.target === canvas) e.preventDefault();
        lastTouchEnd = now;
    }, { passive: false });
    document.addEventListener("selectstart", still);
    document.addEventListener("wheel", function (e) { if (e.ctrlKey) e.preventDefault(); }, { passive: false });
    canvas.addEventListener("contextmenu", still);
    stage.addEventListener("contextmenu", still);
    window.addEventListener("keydown", function (e) {
        if (e.key === " " || e.key === "PageUp" || e.key === "PageDown" || e.key === "Home" || e.key === "End")
            if (e.target === document.body || e.target === canvas) e.preventDefault();
    });

    // The browser's back button during a replay: the step kept for it is gone, the game leaves
    // the replay. (A replay that ended by itself took its step back already.)
    var watchStep = false;
    window.addEventListener("popstate", function () {
        if (!watchStep) return;
        watchStep = false;
        if (Module._ovra_page_back) Module._ovra_page_back();
    });

    // The first tap: sound may start now (the game opens its sound device inside this gesture),
    // and the game has the player's attention. The tap itself is no touch of the game.
    function firstTap(e) {
        if (tapped || tap.hidden) return;
        tapped = true;
        e.preventDefault();
        e.stopImmediatePropagation();
        tap.hidden = true;
        times.tapped = performance.now();
        canvas.focus();
        if (Module._ovra_page_tapped) Module._ovra_page_tapped();
    }
    tap.addEventListener("click", firstTap);
    window.addEventListener("keydown", function (e) { if (!tap.hidden) firstTap(e); }, true);

    // Installing for offline play (sw.js): once the title is up and every pack has come, so the
    // worker's copying never shares the line with what the player waits for (and finds the files
    // in the browser's HTTP cache). A newer build found in the background is offered with a notice; a
    // tap on it plays that build now (the page reloads once the new worker has taken over).
    var update = document.getElementById("update");
    var worker = { registered: false, controlled: false, cached: false, updateReady: false, error: null };
    var packsIn = false;
    function installForOffline() {
        if (!("serviceWorker" in navigator) || worker.registered || times.firstFrame === null || !packsIn) return;
        worker.registered = true;
        var sw = navigator.serviceWorker;
        var asked = false;
        worker.controlled = !!sw.controller;
        sw.addEventListener("controllerchange", function () {
            worker.controlled = true;
            if (asked) location.reload();
        });
        function offer(w) {
            worker.updateReady = true;
            update.hidden = false;
            update.onclick = function (e) {
                e.stopPropagation();
                asked = true;
                update.disabled = true;
                w.postMessage("ovra-update");
            };
        }
        // Ready: a worker is active, so this build's every file is in its cache.
        sw.ready.then(function () { worker.cached = true; });
        // An update waits only while an older build runs this page. The browser may have found
        // it already (it looks on every visit): waiting, or still installing.
        function track(w) {
            if (!w) return;
            if (w.state === "installed" && sw.controller) offer(w);
            w.addEventListener("statechange", function () {
                if (w.state === "installed" && sw.controller) offer(w);
            });
        }
        sw.register("sw.js").then(function (reg) {
            if (reg.waiting && sw.controller) offer(reg.waiting);
            track(reg.installing);
            reg.addEventListener("updatefound", function () { track(reg.installing); });
            // And look now, not only when the browser gets round to it.
            if (sw.controller) reg.update().catch(function () {}); // offline: next time
        }, function (e) {
            worker.error = String(e && e.message || e);
        });
    }

    function showFailure(text) {
        failed.textContent = text;
        failed.hidden = false;
        loading.hidden = true;
        tap.hidden = true;
    }

    function args() {
        var q = new URLSearchParams(location.search);
        var a = ["--data-dir", "/save"];
        if (/^\d+$/.test(q.get("seed") || "")) a.push("--seed", q.get("seed"));
        if (q.get("network") === "on" || q.get("network") === "off") a.push("--network", q.get("network"));
        if (q.has("autoplay")) a.push("--autoplay");
        if (q.has("debug")) a.push("--debug-overlay");
        return a;
    }

    window.Module = {
        canvas: canvas,
        arguments: args(),
        print: function (text) { console.log(text); },
        // The game's own notes (no sound device, a missing file) are warnings: it plays on.
        printErr: function (text) { console.warn(text); },
        setStatus: function (text) {
            var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
            if (m && +m[2] > 0) {
                var pct = Math.min(100, Math.round(100 * m[1] / m[2]));
                fill.style.width = pct + "%";
                loading.setAttribute("aria-valuenow", String(pct));
                loadingText.textContent = "Loading… " + pct + " %";
            } else if (text) {
                loadingText.textContent = text.replace(/\.\.\./g, "…");
            }
        },
        onAbort: function () { showFailure("Ovra Balloon stopped: this browser could not run it."); },
        // What the game calls on the page (src/engine/browser/page.hpp).
        ovraPage: {
            toggleFullscreen: toggleFullscreen,
            firstFrameShown: function () {
                times.firstFrame = performance.now();
                loading.hidden = true;
                if (!tapped) tap.hidden = false;
                installForOffline();
            },
            // Every pack of data is in (web/module.js).
            packsDone: function () {
                times.packsDone = performance.now();
                packsIn = true;
                installForOffline();
            },
            // A room waits on its data: the small cue over the canvas (which keeps the last frame).
            waiting: function (on) {
                waiting.hidden = !on;
                (on ? times.waits : times.resumes).push(performance.now());
            },
            // A replay is watched: a step of the page's history is kept for it, so that the
            // browser's back button leaves the replay (as the game's back key) and not the page.
            watching: function (on) {
                if (on === watchStep) return;
                watchStep = on;
                if (on) history.pushState({ ovraWatch: true }, "");
                else if (history.state && history.state.ovraWatch) history.back();
            }
        }
    };
    if (typeof WebAssembly !== "object") showFailure("Ovra Balloon needs a browser with WebAssembly.");

    // For tests and figures: the game's state dump and the page's own state.
    function call(name) {
        var f = Module["_" + name];
        return f ? JSON.parse(Module.UTF8ToString(f())) : null;
    }
    window.ovra = {
        times: times,
        worker: function () {
            return { registered: worker.registered, controlled: !!(navigator.serviceWorker && navigator.serviceWorker.controller),
                     updateReady: worker.updateReady, error: worker.error };
        },
        cached: function () { return worker.cached; },
        state: function () { return call("ovra_state_json"); },
        status: function () { return call("ovra_status_json"); },
        autoplay: function (on) { if (Module._ovra_autoplay) Module._ovra_autoplay(on ? 1 : 0); },
        packs: function () {
            var s = Module.ovraStreams;
            return s ? { all: s.packs(), ready: Object.keys(s.state.ready), fetching: s.state.fetching } : null;
        },
        storage: function () {
            var s = Module.ovraStorage;
            return s ? { loaded: s.state.loaded, broken: s.state.broken, flushes: s.state.flushes, idle: s.idle() } : null;
        }
    };
})();
