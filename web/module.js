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

// Part of the game's module as well: the data that comes after the first download. The first
// download (the module's own data package) holds what the title needs; the rest is in packs
// (packs/index.json, written by web/pack_streams.mjs, asked for at once), fetched one at a time,
// in order, once the game is about to start, and unpacked into the data folder. The game asks whether a pack is in
// before it enters a room that needs it, and to have one next (a room waits on it, or the title
// leads there); a failed fetch is tried again a little later (offline, say), so a room held on it
// goes on when the network is back.
(function () {
    var state = { index: null, order: [], ready: {}, fetching: null, done: false, started: false, failures: 0 };
    var folder = "/data/";

    function unpack(bytes) {
        var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
        var headLength = view.getUint32(0, true);
        var head = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + headLength)));
        var at = 4 + headLength;
        head.forEach(function (f) {
            var path = folder + f.path;
            var dir = path.slice(0, path.lastIndexOf("/"));
            if (dir) FS.mkdirTree(dir);
            FS.writeFile(path, bytes.subarray(at, at + f.size));
            at += f.size;
        });
    }

    function next() {
        if (state.fetching || !state.index) return;
        var pack = state.order.find(function (p) { return !state.ready[p.name]; });
        if (!pack) {
            if (!state.done) {
                state.done = true;
                if (Module.ovraPage && Module.ovraPage.packsDone) Module.ovraPage.packsDone();
            }
            return;
        }
        state.fetching = pack.name;
        fetch("packs/" + pack.file).then(function (r) {
            if (!r.ok) throw new Error(r.status + " " + r.statusText);
            return r.arrayBuffer();
        }).then(function (buffer) {
            unpack(new Uint8Array(buffer));
            state.ready[pack.name] = true;
            state.fetching = null;
            next();
        }).catch(function (e) {
            state.fetching = null;
            state.failures++;
            console.warn("ovra-balloon: cannot fetch the pack " + pack.name + " (" + (e && e.message || e) + "); trying again");
            setTimeout(next, 2000);
        });
    }

    // The index is a few hundred bytes: asked for at once, so the first pack can start the moment
    // the first download is in.
    var index = null;
    function fetchIndex() {
        index = fetch("packs/index.json").then(function (r) {
            if (!r.ok) throw new Error(r.status + " " + r.statusText);
            return r.json();
        });
        index.catch(function () {}); // reported where it is awaited
    }

    function start() {
        if (state.started) return;
        state.started = true;
        if (!index) fetchIndex();
        index.then(function (list) {
            state.index = list;
            // Wishes made before the index came keep their place in front.
            var wished = state.order;
            state.order = list.packs.slice();
            wished.slice().reverse().forEach(function (name) { want(name, false); });
            next();
        }).catch(function (e) {
            state.started = false;
            index = null;
            console.warn("ovra-balloon: cannot fetch the packs' index (" + (e && e.message || e) + "); trying again");
            setTimeout(start, 2000);
        });
    }

    // Moves pack `name` to the front of what is still to come (`now`: in front of everything;
    // otherwise behind the run's common pack, which any run needs first).
    function want(name, now) {
        if (!state.index) {
            if (typeof name === "string") state.order.unshift(name);
            return;
        }
        var i = state.order.findIndex(function (p) { return p.name === name; });
        if (i < 0 || state.ready[name]) return;
        var pack = state.order.splice(i, 1)[0];
        var at = 0;
        if (!now)
            while (at < state.order.length && state.order[at].name === "run") at++;
        state.order.splice(at, 0, pack);
    }

    Module.ovraStreams = {
        state: state,
        // Before the index is known nothing is in, but the title's own data.
        ready: function (name) { return !!state.ready[name]; },
        want: want,
        start: start,
        packs: function () { return state.index ? state.index.packs.map(function (p) { return p.name; }) : []; }
    };

    // The packs start coming once the first download is in and the game is about to start (its
    // last dependency done), so they never share the line with what the title waits for.
    fetchIndex();
    var monitor = Module.monitorRunDependencies;
    Module.monitorRunDependencies = function (left) {
        if (monitor) monitor(left);
        if (left === 0) start();
    };
})();
