// The web build's two limits, from one run in headless chromium as a phone (390x844, DPR 3):
//   download: the gzip bytes of the page and everything it loads (limit 6 MB);
//   start-up: navigation to the first presented frame, against a bare SDL2 + WebGL 2 page built with
//             the same emscripten and SDL2 that presents one frame (limit 3x). Median of 9 loads each,
//             alternating, each in a fresh browser context (nothing cached, no saved progress).
//             The game's own marks on the page's timeline (web/page.js, web/pre.js, web_app.cpp) are
//             printed as medians too, to show where its time goes.
// Usage (after tools/build-web): node bench/web_startup.mjs
import path from 'node:path';
import {launch, phonePage, repo, startServer, waitForFirstFrame} from '../tests/web/browser.mjs';

const loads = 9;
const game = await startServer(path.join(repo, 'build/web'));
const bare = await startServer(path.join(repo, 'build/web-bare'));
const browser = await launch();

async function load(url) {
    const context = await browser.createBrowserContext();
    const page = await phonePage(context);
    const client = await page.createCDPSession();
    await client.send('Network.enable');
    await client.send('Network.setCacheDisabled', {cacheDisabled: true});
    let bytes = 0;
    client.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
    await page.goto(url, {waitUntil: 'load'});
    const firstFrame = await waitForFirstFrame(page, 120000);
    const marks = await page.evaluate(() => performance.getEntriesByType('mark')
        .filter((mark) => mark.name.startsWith('pawhaven: ')).map((mark) => [mark.name.slice(10), mark.startTime]));
    await new Promise((resolve) => setTimeout(resolve, 300));  // late requests still count
    await context.close();
    return {firstFrame, bytes, marks};
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const gameRuns = [], bareRuns = [];
try {
    await load(bare.url);  // the server compresses each file once; neither side pays for that
    await load(game.url);
    for (let i = 0; i < loads; ++i) {
        bareRuns.push(await load(bare.url));
        gameRuns.push(await load(game.url));
    }
} finally {
    await browser.close();
    game.server.close();
    bare.server.close();
}
const download = median(gameRuns.map((r) => r.bytes)) / 1e6;
const gameFrame = median(gameRuns.map((r) => r.firstFrame));
const bareFrame = median(bareRuns.map((r) => r.firstFrame));
const ratio = gameFrame / bareFrame;
const marks = new Map();
for (const run of gameRuns) for (const [name, at] of run.marks) marks.set(name, [...(marks.get(name) || []), at]);
const timeline = [...marks].map(([name, at]) => [name, median(at)]).sort((a, b) => a[1] - b[1]);
console.log(`the game's start-up, medians: ${timeline.map(([name, at]) => `${name} ${Math.round(at)} ms`).join(', ')}, ` +
            `first frame presented ${Math.round(gameFrame)} ms`);
console.log(`download (gzip) of the page and all it loads: ${download.toFixed(2)} MB (limit 6 MB)`);
console.log(`navigation to first presented frame: ${(gameFrame / 1000).toFixed(2)} s, bare SDL2 + WebGL 2 page ` +
            `${(bareFrame / 1000).toFixed(2)} s: ${ratio.toFixed(2)}x (limit 3x)`);
process.exit(download <= 6 && ratio <= 3 ? 0 : 1);
