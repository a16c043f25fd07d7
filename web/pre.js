// Runs inside the game's module before main(): the data folder comes from IndexedDB, the automation
// script (index.html?script=URL) is fetched, and the game's saves are copied back to IndexedDB.
//
// What can start early starts in preInit, as soon as this script has run, to overlap the WebAssembly's
// compilation and the preloaded data's download: opening the IndexedDB database (creating it, on a
// first visit) and fetching the script. Files are written into the file system only in preRun, once
// the WebAssembly memory exists (the in-memory file system looks at it on every write); main() waits
// for both (run dependencies). The data folder holds only what the game writes: the fonts and other
// preloaded files live elsewhere, so that they are neither copied into IndexedDB nor read back.
var pawhavenScriptText = null;
Module.preInit = [].concat(Module.preInit || [], function () {
    performance.mark('pawhaven: script run');
    IDBFS.getDB(Module.pawhavenDataDir || '/data', function () {});  // kept open for the read below
    var script = Module.pawhavenScript;
    if (script) {
        pawhavenScriptText = fetch(script.url, {cache: 'no-store'}).then(function (response) {
            if (!response.ok) throw new Error('HTTP ' + response.status);
            return response.text();
        });
    }
});

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    performance.mark('pawhaven: all loaded');
    var dataDir = Module.pawhavenDataDir || '/data';
    FS.mkdirTree(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('pawhaven-data');
    FS.syncfs(true, function (error) {
        if (error) console.error('[web] the saved progress could not be read from IndexedDB: ' + error);
        performance.mark('pawhaven: progress read');
        dropOldFonts(dataDir);
        removeRunDependency('pawhaven-data');
    });

    var script = Module.pawhavenScript;
    if (script) {
        addRunDependency('pawhaven-script');
        pawhavenScriptText
            .then(function (text) {
                FS.mkdirTree(script.path.substring(0, script.path.lastIndexOf('/')));
                FS.writeFile(script.path, text);
                removeRunDependency('pawhaven-script');
            })
            .catch(function (error) {
                console.log('automation: failed: ' + script.path + ':0 the script could not be fetched (' +
                            error.message + ')');
            });
    }
});

// Earlier builds preloaded the fonts into the data folder, so that the first save copied them into
// IndexedDB. They are removed from the folder (and so from IndexedDB with the next save): the game
// reads its fonts from /assets.
function dropOldFonts(dataDir) {
    var fonts = dataDir + '/fonts';
    if (!FS.analyzePath(fonts).exists) return;
    FS.readdir(fonts).forEach(function (name) {
        if (name !== '.' && name !== '..') FS.unlink(fonts + '/' + name);
    });
    FS.rmdir(fonts);
}

// The pre-run callbacks run once everything has arrived. With a status callback set, emscripten would
// start main() only a timeout later, to show one more status line; the loading bar needs none.
Module.preRun.push(function () { Module.setStatus = null; });

// The game calls this after every successful save (the folder sync of an atomic replace). IndexedDB
// gets the folder in one transaction, so a tab closed halfway keeps the previous progress. Saves that
// come while a copy is running are folded into one more copy after it.
(function () {
    var running = false, again = false;
    function persist() {
        if (running) {
            again = true;
            return;
        }
        running = true;
        FS.syncfs(false, function (error) {
            running = false;
            if (error) console.error('[web] the saved progress could not be written to IndexedDB: ' + error);
            if (Module.pawhavenPersisted) Module.pawhavenPersisted(error);
            if (again) {
                again = false;
                persist();
            }
        });
    }
    Module.pawhavenPersist = persist;
})();
