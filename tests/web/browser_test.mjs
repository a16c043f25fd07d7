// The web build in headless chromium as a phone: a new game through level 1's verdict with real
// touch events at the buttons' places on screen, the typed name and level 2 after a reload, the
// level paused while the page is hidden, and a first screen that is a real picture.
// Run by ./check (after tools/build-web); screenshots go to build/web-test/.
import fs from 'node:fs';
import path from 'node:path';
import {launch, phonePage, repo, startServer, waitForFirstFrame} from './browser.mjs';

const shots = path.join(repo, 'build/web-test');
fs.mkdirSync(shots, {recursive: true});
let failures = 0;
let checks = 0;

function check(condition, what) {
    console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
    checks++;
    if (!condition) failures++;
    return condition;
}

// What the game says about an object (see src/app/web/page_api.cpp).
async function probe(page, objectPath) {
    return page.evaluate((p) => {
        if (!window.Module || !Module.calledRun) return {found: false};
        return JSON.parse(Module.ccall('ph_web_probe', 'string', ['string'], [p]));
    }, objectPath);
}

async function waitFor(page, objectPath, seconds = 10) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const answer = await probe(page, objectPath);
        if (answer.found && answer.active && answer.x !== undefined) return answer;
        if (Date.now() > end) throw new Error(`${objectPath} did not show up in ${seconds} s`);
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

// A finger on the spot: the browser dispatches touchstart/touchend at those CSS pixels.
async function tapAt(page, at) {
    const box = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return {x: r.left, y: r.top, width: r.width, height: r.height};
    });
    await page.touchscreen.tap(box.x + at.x * box.width, box.y + at.y * box.height);
    await new Promise((resolve) => setTimeout(resolve, 300));
}

// An ad the game shows over everything (the app-open ad when the page comes to the front, an
// interstitial) is closed first, as a player would.
const adClose = 'AdOverlay/Ad/CloseButton';
async function closeAds(page) {
    for (let i = 0; i < 3; ++i) {
        const ad = await probe(page, 'AdOverlay/Ad');
        if (!ad.found || !ad.active) return;
        const close = await waitFor(page, adClose, 240);
        await tapAt(page, close);
        await new Promise((resolve) => setTimeout(resolve, 700));
    }
}

async function touch(page, objectPath, seconds) {
    await waitFor(page, objectPath, seconds);
    await closeAds(page);
    await tapAt(page, await waitFor(page, objectPath, seconds));
}

// Runs an automation script in a new tab; the verdict lines it printed.
async function runScript(context, scriptUrl) {
    const tab = await phonePage(context);
    await tab.goto(scriptUrl, {waitUntil: 'load'});
    for (const end = Date.now() + 240000; Date.now() < end;) {
        if (tab.lines.some((l) => l.startsWith('automation: '))) break;
        await new Promise((resolve) => setTimeout(resolve, 200));
    }
    await new Promise((resolve) => setTimeout(resolve, 500));  // nothing may follow the verdict
    await tab.close();  // not even the page going away
    const verdicts = tab.lines.filter((l) => l.startsWith('automation: '));
    // The verdict is the run's last console line.
    return verdicts.length && tab.lines[tab.lines.length - 1] !== verdicts[verdicts.length - 1] ?
        [...verdicts, `(not last: "${tab.lines[tab.lines.length - 1]}")`] :
        verdicts;
}

async function saved(page, key, expected) {
    return page.evaluate((k, e) => Module.ccall('ph_web_saved_mismatch', 'string', ['string', 'string'], [k, e]),
                         key, expected);
}

// How much of a screenshot is not one flat colour, and how many colours it has.
async function pictureStats(page, file) {
    const png = await page.screenshot({path: file, encoding: 'base64'});
    return page.evaluate(async (data) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + data;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, image.width, image.height).data;
        const counts = new Map();
        for (let i = 0; i < pixels.length; i += 4 * 7) {
            const key = (pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | pixels[i + 2] >> 3;
            counts.set(key, (counts.get(key) || 0) + 1);
        }
        const samples = pixels.length / (4 * 7);
        const top = Math.max(...counts.values());
        return {width: image.width, height: image.height, colours: counts.size, flat: top / samples};
    }, png);
}

const {server, url} = await startServer();
const browser = await launch();
let page;
try {
    page = await phonePage(browser);
    await page.goto(url, {waitUntil: 'load'});
    await waitForFirstFrame(page);
    await waitFor(page, 'SharedUI/Loading', 240);
    const first = await pictureStats(page, path.join(shots, '1-first-screen.png'));
    check(first.width === 1170 && first.height === 2532, `a DPR-3 phone screen (${first.width}x${first.height})`);
    check(first.colours > 20 && first.flat < 0.9,
          `the first screen is a picture (${first.colours} colours, ${(100 * first.flat).toFixed(0)}% one colour)`);
    const canvasSize = await page.evaluate(() => [canvas.width, canvas.height]);
    check(canvasSize[0] === 1170 && canvasSize[1] === 2532, `the canvas has every device pixel (${canvasSize})`);

    // A new game: the kitten, its name typed in, a family, then level 1 to its verdict.
    await touch(page, 'Level0/Level0Canvas/CatTypeUi/ConfirmButton', 240);
    await touch(page, 'Level0/Level0Canvas/FamilySelectionUi/NameField', 240);
    await page.keyboard.type('Luna');
    await page.screenshot({path: path.join(shots, '2-name-typed.png')});
    await touch(page, 'Level0/Level0Canvas/FamilySelectionUi/Family1Button', 240);
    await waitFor(page, 'Level1/ChoiceCanvas/PoliteButton', 240);
    check((await saved(page, 'playerName', 'Luna')) === '', 'the typed name is saved');
    await page.screenshot({path: path.join(shots, '3-level1.png')});
    await touch(page, 'Level1/ChoiceCanvas/PoliteButton', 240);
    await waitFor(page, 'Canvas/LevelComplete/ClaimButton', 240);
    await closeAds(page);  // the interstitial the level-complete screen asks for
    await waitFor(page, 'Canvas/LevelComplete/ClaimButton', 240);
    await page.screenshot({path: path.join(shots, '4-verdict.png')});
    const levelSaved = await saved(page, 'currentLevel', '2');
    check(levelSaved === '', `level 1's verdict saved level 2 ${levelSaved}`);
    // The save reaches IndexedDB after the folder sync; give the copy a moment before reloading.
    await page.waitForFunction(() => !document.hidden, {timeout: 1000});
    await new Promise((resolve) => setTimeout(resolve, 1500));

    // A reload resumes at level 2 with the name.
    await page.reload({waitUntil: 'load'});
    await waitForFirstFrame(page);
    const choice = await waitFor(page, 'Level2/ChoiceCanvas/PoliteButton', 240);
    check(choice.found, 'after a reload the game resumes at level 2');
    check((await saved(page, 'playerName', 'Luna')) === '', 'the name survived the reload');
    // IndexedDB holds what the game wrote, not the fonts the page preloads (1.4 MB read back before
    // every start otherwise).
    const stored = await page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('/data');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
            const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
            keys.onsuccess = () => resolve(keys.result.map(String));
            keys.onerror = () => reject(keys.error);
        };
    }));
    check(stored.some((key) => key.startsWith('/data/')) && !stored.some((key) => key.endsWith('.ttf')),
          `IndexedDB holds the saved progress only (${stored.join(', ')})`);
    await closeAds(page);  // the app-open ad a returning player gets
    await page.screenshot({path: path.join(shots, '5-reloaded-level2.png')});

    // Hidden: the game's clock stands still; shown again: it runs on, still in level 2.
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden, {timeout: 5000});
    const hiddenAt = (await probe(page, 'Level2/ChoiceCanvas')).time;
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const stillAt = (await probe(page, 'Level2/ChoiceCanvas')).time;
    check(stillAt - hiddenAt < 0.05, `the level stands still while hidden (${(stillAt - hiddenAt).toFixed(3)} s passed)`);
    check(page.lines.some((l) => l.includes('[app] to the background: audio paused')), 'hidden is the background');
    await page.bringToFront();
    await other.close();
    await page.waitForFunction(() => !document.hidden, {timeout: 5000});
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const after = await probe(page, 'Level2/ChoiceCanvas/PoliteButton');
    check(after.time - stillAt > 0.1 && after.active, `shown again, the level runs on (${(after.time - stillAt).toFixed(2)} s)`);
    check(page.lines.some((l) => l.includes('[app] back in the foreground')), 'visible is the foreground');
    await page.screenshot({path: path.join(shots, '6-foreground.png')});
    const errors = page.lines.filter((l) => /pageerror|abort|Aborted/.test(l));
    check(errors.length === 0, `no page errors ${errors.join(' | ')}`);
    await page.close();

    // A script through ?script=URL ends with exactly one verdict line; expect-saved reads what the
    // page above left in IndexedDB.
    const verdict = await runScript(browser, url + '?script=scripts/web_resume.script');
    check(verdict.length === 1 && verdict[0] === 'automation: passed', `?script= passes a script (${verdict})`);
    const failed = await runScript(await browser.createBrowserContext(), url + '?script=scripts/web_fail.script');
    check(failed.length === 1 && failed[0].startsWith('automation: failed: /automation/web_fail.script:3 expect-text'),
          `?script= reports a failing step (${failed})`);

    // A player whose IndexedDB still holds the fonts an earlier build put into the data folder: they
    // are dropped from it with the next save, and the game starts with the fonts it ships.
    const old = await phonePage(await browser.createBrowserContext());
    await old.goto(url + 'favicon.ico');  // the page's origin, without the game
    await old.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('/data', 21);  // as IDBFS makes it
        open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
            const transaction = open.result.transaction('FILE_DATA', 'readwrite');
            const store = transaction.objectStore('FILE_DATA');
            store.put({timestamp: new Date(), mode: 0o40755}, '/data/fonts');
            store.put({timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(64)}, '/data/fonts/DejaVuSans.ttf');
            transaction.oncomplete = () => { open.result.close(); resolve(); };
            transaction.onerror = () => reject(transaction.error);
        };
    }));
    await old.goto(url, {waitUntil: 'load'});
    await waitFor(old, 'SharedUI/Loading', 240);
    await old.evaluate(() => new Promise((resolve) => {
        Module.pawhavenPersisted = resolve;
        Module.pawhavenPersist();
    }));
    const kept = await old.evaluate(() => new Promise((resolve) => {
        indexedDB.open('/data').onsuccess = (event) => {
            const keys = event.target.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
            keys.onsuccess = () => resolve(keys.result.map(String));
        };
    }));
    check(!kept.some((key) => key.startsWith('/data/fonts')) && (await probe(old, 'SharedUI/Loading')).active,
          `an earlier build's fonts leave IndexedDB, the game runs (${kept.join(', ')})`);
    await old.close();

    // Without WebGL 2 the page says so: a browser without the API, and one that refuses the context
    // (it fires webglcontextcreationerror at the canvas, then getContext gives null).
    const noWebGl = {
        'no WebGL 2 API': () => { delete window.WebGL2RenderingContext; },
        'WebGL 2 context refused': () => {
            const getContext = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
                if (type !== 'webgl2') return getContext.call(this, type, ...rest);
                this.dispatchEvent(new Event('webglcontextcreationerror'));
                return null;
            };
        },
    };
    for (const [what, setUp] of Object.entries(noWebGl)) {
        const tab = await phonePage(await browser.createBrowserContext());
        await tab.evaluateOnNewDocument(setUp);
        await tab.goto(url, {waitUntil: 'load'});
        const shown = await tab.waitForFunction(
            () => /needs WebGL 2/.test(document.getElementById('message').textContent) &&
                  getComputedStyle(document.getElementById('cover')).display !== 'none',
            {timeout: 60000}).then(() => true, () => false);
        check(shown, `${what}: the page says the game needs WebGL 2`);
        await tab.close();
    }

} catch (error) {
    check(false, error.stack || String(error));
    if (page) await page.screenshot({path: path.join(shots, 'failure.png')}).catch(() => {});
} finally {
    await browser.close();
    server.close();
}
console.log(`browser: ${checks - failures} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
