// The page around the game: checks for WebGL 2, shows the download, passes the command line, starts
// audio on the first touch, and turns the page's lifecycle into the game's background and foreground.
(function () {
    'use strict';
    var cover = document.getElementById('cover');
    var bar = document.querySelector('#bar div');
    var message = document.getElementById('message');
    var canvas = document.getElementById('canvas');

    function fail(text) {
        cover.style.display = 'flex';
        document.getElementById('bar').style.display = 'none';
        message.textContent = text;
    }

    performance.mark('pawhaven: page');
    // Without WebGL 2 there is no game to show. A browser that has it may still refuse a context
    // (a blocked GPU); the canvas then says so when the game asks for its context. Neither check
    // makes a context of its own: a WebGL context costs tens of milliseconds before the first frame.
    var noWebGl2 = 'This browser cannot show the game: it needs WebGL 2. Try an up-to-date Chrome, Firefox or Safari.';
    if (typeof WebGL2RenderingContext === 'undefined') {
        fail(noWebGl2);
        return;
    }
    canvas.addEventListener('webglcontextcreationerror', function () { fail(noWebGl2); });

    // The WebAssembly compiles as it streams in, while the rest downloads (index.html preloads it).
    var wasmUrl = 'pawhaven.wasm';
    var compiled = WebAssembly.compileStreaming(fetch(wasmUrl, {credentials: 'same-origin'})).catch(function () {
        // A server that does not send application/wasm: compiled once it is all here.
        return fetch(wasmUrl, {credentials: 'same-origin'})
            .then(function (response) { return response.arrayBuffer(); })
            .then(function (bytes) { return WebAssembly.compile(bytes); });
    });

    var args = ['--data-dir', '/data'];
    var scriptUrl = new URLSearchParams(location.search).get('script');
    var script = null;
    if (scriptUrl) {
        var name = new URL(scriptUrl, location.href).pathname.split('/').pop() || 'script.txt';
        script = {url: scriptUrl, path: '/automation/' + name};
        args.push('--script', script.path);
    }

    window.Module = {
        canvas: canvas,
        arguments: args,
        pawhavenDataDir: '/data',
        pawhavenScript: script,
        instantiateWasm: function (imports, receiveInstance) {
            compiled
                .then(function (module) {
                    performance.mark('pawhaven: compiled');
                    return WebAssembly.instantiate(module, imports).then(function (instance) {
                        receiveInstance(instance, module);
                    });
                })
                .catch(function (error) { fail('The game could not be started: ' + error); });
            return {};
        },
        print: function (text) { console.log(text); },
        printErr: function (text) { console.error(text); },
        setStatus: function (text) {
            var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
            if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
        },
        onRuntimeInitialized: function () {
            window.pawhavenRuntimeReady = performance.now();
            bar.style.width = '100%';
            cover.style.display = 'none';
            canvas.focus();
        },
        onAbort: function (what) { fail('The game stopped: ' + what); },
        // Silent: an automation run's verdict stays the last console line.
        pawhavenStopped: function (code) { window.pawhavenExitStatus = code; },
        // The first frame the game drew, once the browser has presented it (for tests and the bench).
        postMainLoop: function () {
            window.pawhavenFrames = (window.pawhavenFrames || 0) + 1;
            if (window.pawhavenFirstFrame !== undefined) return;
            window.pawhavenFirstFrame = null;
            requestAnimationFrame(function () { window.pawhavenFirstFrame = performance.now(); });
        },
    };

    // Browsers start sound only after a gesture: the first touch, click or key resumes SDL's context.
    function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
    var gestured = false;
    function startAudio() {
        gestured = true;
        var context = audioContext();
        if (context && context.state === 'suspended' && !document.hidden) context.resume();
    }
    ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
        window.addEventListener(type, startAudio, {capture: true, passive: true});
    });

    // Hidden is the game's background. SDL turns visibilitychange into its window events itself;
    // pagehide/pageshow (a tab frozen or put in the back-forward cache) take the same entry point.
    function setBackground(background, tellGame) {
        if (tellGame && Module.calledRun) Module._ph_web_set_background(background ? 1 : 0);
        var context = audioContext();
        if (context) {
            if (background && context.state === 'running') context.suspend();
            else if (!background && gestured && context.state === 'suspended') context.resume();
        }
        if (background && Module.pawhavenPersist && Module.calledRun) Module.pawhavenPersist();
    }
    document.addEventListener('visibilitychange', function () { setBackground(document.hidden, false); });
    window.addEventListener('pagehide', function () { setBackground(true, true); });
    window.addEventListener('pageshow', function (event) { if (event.persisted) setBackground(false, true); });

    // No page scroll, zoom or selection: the canvas takes every touch.
    document.addEventListener('touchmove', function (event) { event.preventDefault(); }, {passive: false});
    document.addEventListener('gesturestart', function (event) { event.preventDefault(); });

    var game = document.createElement('script');
    game.src = 'pawhaven.js';
    game.onerror = function () { fail('The game could not be downloaded. Check the connection and reload.'); };
    document.body.appendChild(game);
})();
