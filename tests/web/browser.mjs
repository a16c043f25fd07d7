// Shared by the browser test and the web bench: the web build served on 127.0.0.1 and Debian's
// chromium, headless, driven through puppeteer-core, as a phone (390x844 CSS pixels, DPR 3, touch).
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';
import {serve} from '../../tools/web-serve.mjs';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

export const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const phoneAgent =
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130.0 Mobile Safari/537.36';

export async function startServer(root = path.join(repo, 'build/web')) {
    const server = await serve({root, mounts: {'/scripts/': path.join(repo, 'tests/web/scripts')}});
    return {server, url: `http://127.0.0.1:${server.address().port}/`};
}

export async function launch() {
    return puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
               '--autoplay-policy=user-gesture-required', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
    });
}

// A phone-sized tab whose console lines are kept (and echoed when PAWHAVEN_WEB_VERBOSE is set).
export async function phonePage(browser) {
    const page = await browser.newPage();
    await page.emulate({viewport: phone, userAgent: phoneAgent});
    page.lines = [];
    page.on('console', (message) => {
        page.lines.push(message.text());
        if (process.env.PAWHAVEN_WEB_VERBOSE) console.log(`  [page] ${message.text()}`);
    });
    page.on('pageerror', (error) => page.lines.push(`pageerror: ${error.message}`));
    return page;
}

export async function waitForFirstFrame(page, timeout = 60000) {
    await page.waitForFunction(() => typeof window.pawhavenFirstFrame === 'number', {timeout, polling: 50});
    return page.evaluate(() => window.pawhavenFirstFrame);
}
