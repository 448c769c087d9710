// Part of the game's module (linked in with --pre-js): the settings folder in lasting storage.
//
// The game keeps its settings file in /save, a folder of emscripten's file system mounted over
// IndexedDB. Before the game starts, the folder is read back from IndexedDB (the module waits for
// it); after every write of the settings file the game asks for a flush, which copies the folder
// to IndexedDB. Flushes never overlap: one asked for while another is under way runs when that
// one ends, and covers every write since.
//
// Where storage is denied (a private window, a full disk, a browser setting), the game plays on
// with what it has in memory, and the console says so once.
(function () {
    var folder = "/save";
    var state = { loaded: false, broken: false, flushing: false, again: false, flushes: 0 };

    function giveUp(what, err) {
        if (state.broken) return;
        state.broken = true;
        console.warn("ovra-balloon: " + what + " (" + (err && err.message ? err.message : err) +
                     "); playing on, the settings last only while this page is open");
    }

    function flush() {
        if (state.broken || !state.loaded) return;
        if (state.flushing) {
            state.again = true;
            return;
        }
        state.flushing = true;
        var done = function (err) {
            state.flushing = false;
            if (err) giveUp("cannot keep the settings in this browser's storage", err);
            else state.flushes++;
            if (state.again) {
                state.again = false;
                flush();
            }
        };
        try {
            FS.syncfs(false, done);
        } catch (e) {
            done(e);
        }
    }

    Module.ovraStorage = {
        state: state,
        flush: flush,
        // No copy under way or waiting.
        idle: function () { return !state.flushing && !state.again; }
    };

    Module.preRun = [].concat(Module.preRun || []);
    Module.preRun.push(function () {
        FS.mkdir(folder);
        try {
            FS.mount(IDBFS, {}, folder);
        } catch (e) {
            giveUp("no lasting storage", e);
            return;
        }
        addRunDependency("ovra-save");
        var loaded = function (err) {
            if (err) giveUp("cannot read this browser's storage", err);
            state.loaded = true;
            removeRunDependency("ovra-save");
        };
        try {
            FS.syncfs(true, loaded);
        } catch (e) {
            loaded(e);
        }
    });
})();
