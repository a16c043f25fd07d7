// JavaScript that SDL's own browser code calls by name but does not pull in itself (the emscripten
// port of SDL would): resuming audio on the first gesture, and calls back into C.
mergeInto(LibraryManager.library, {
    pawhaven_web_keep_sdl_js__deps: ['$autoResumeAudioContext', '$dynCall'],
    pawhaven_web_keep_sdl_js: function () {},
});
