// The browser under the browser checks: Debian's Chromium through playwright-core, and the window's canvas read straight from the page.
//
// harness.mjs builds the checks' floor on it; the page's start-up benchmark (bench/startup_web.mjs)
// reads the canvas with the helpers below, without the harness. Either learns the program's state
// from what the page shows: the window's canvas pixels and the page's elements (their ids and
// window.pelzunyPage are listed at the top of platform/web/site/page.js), never from how long it
// waited.
import {chromium} from 'playwright-core';
import {chromiumPath} from './needs.mjs';

// Where the site is; CMake sets it for ctest.
export const siteFolder = process.env.PELZUNY_WEB_SITE || new URL('../../build-web/site', import.meta.url).pathname;

// Waiting is generous: the machine may be busy. Nothing here measures speed.
export const timeout = 30000;

// The browser without anything of its own that reaches the network or the screen's GPU. As root,
// Playwright adds --no-sandbox itself.
export const browserArguments = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
  '--no-first-run', '--disable-sync'];

export async function launchBrowser() {
  return chromium.launch({executablePath: chromiumPath, args: browserArguments});
}

// The page's status object (window.pelzunyPage).
export const pageStatus = (page) => page.evaluate(() => ({...window.pelzunyPage}));

// Waits until the first frame is on the window's canvas.
export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.pelzunyPage.state !== 'loading');
  const status = await pageStatus(page);
  if (status.state !== 'running') throw new Error(`the page is ${status.state}, not running`);
  return status;
}

// The CSS point of the page at the middle of a window pixel (window pixels as tests/e2e/places.txt
// gives them), for the mouse.
export async function windowPoint(page, x, y) {
  const box = await page.locator('#window').boundingBox();
  const {scale} = await pageStatus(page);
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  return {x: box.x + ((x + 0.5) * scale) / ratio, y: box.y + ((y + 0.5) * scale) / ratio};
}

// A digest of a rectangle of the window (window pixels) as its canvas holds it (a pixel one canvas
// pixel, or N x N of them on a canvas of device pixels, as page.js says): equal pictures on one
// canvas, equal digests.
export function canvasDigest(page, rect) {
  return page.evaluate((rect) => {
    const scale = window.pelzunyPage.scale;
    const canvas = document.querySelector('#window canvas');
    const pixel = canvas.width >= 719 * scale ? scale : 1;
    const pixels = canvas.getContext('2d').getImageData(...rect.map((v) => v * pixel)).data;
    let hash = 2166136261;
    for (let i = 0; i < pixels.length; ++i) hash = Math.imul(hash ^ pixels[i], 16777619) >>> 0;
    return hash.toString(16);
  }, rect);
}

// Waits until a rectangle of the canvas differs from a digest taken before.
export async function waitForChange(page, rect, before) {
  await page.waitForFunction(([rect, digest]) => {
    const scale = window.pelzunyPage.scale;
    const canvas = document.querySelector('#window canvas');
    const pixel = canvas.width >= 719 * scale ? scale : 1;
    const pixels = canvas.getContext('2d').getImageData(...rect.map((v) => v * pixel)).data;
    let hash = 2166136261;
    for (let i = 0; i < pixels.length; ++i) hash = Math.imul(hash ^ pixels[i], 16777619) >>> 0;
    return hash.toString(16) !== digest;
  }, [rect, before]);
}
