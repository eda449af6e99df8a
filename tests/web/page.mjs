// Shared by the browser tests: a static server for build/web on 127.0.0.1 and headless Chromium
// (Debian's, driven by playwright-core) with the page loaded up to its first frame.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { chromium } = require(join(process.env.WARDEN_WEB_MODULES, "playwright-core"));

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// Serves `root` on a free port of 127.0.0.1; resolves to { url, close }.
export function serve(root) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)).replace(/^\/+/, "");
    if (path === "blank") {
      // A page of the same origin that runs no game: tests prepare localStorage from it.
      response.writeHead(200, { "content-type": "text/html" }).end("<!doctype html><title>blank</title>");
      return;
    }
    const file = join(root, path === "" ? "index.html" : path);
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

// Headless Chromium as PLATFORM-NOTES.md has it; no sandbox only where it cannot run (as root).
export async function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: process.env.WARDEN_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    chromiumSandbox: process.getuid() !== 0,
    args: [
      "--enable-unsafe-swiftshader",
      "--autoplay-policy=no-user-gesture-required",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      ...extraArgs,
    ],
  });
}

// A phone-sized page with touch, its console lines collected.
export async function openPage(browser, url, { width = 540, height = 960 } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, hasTouch: true, isMobile: false });
  const page = await context.newPage();
  const consoleLines = [];
  page.on("console", (message) => consoleLines.push(message.text()));
  page.on("pageerror", (error) => consoleLines.push("page error: " + error.message));
  await page.goto(url);
  return { context, page, consoleLines };
}

export async function waitForFirstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => window.wardenFirstFrameMs !== undefined || window.wardenFailure, null, { timeout });
  const failure = await page.evaluate(() => window.wardenFailure);
  if (failure) {
    throw new Error("the page failed: " + failure);
  }
  return page.evaluate(() => window.wardenFirstFrameMs);
}

export function frameCount(page) {
  return page.evaluate(() => Module.ccall("warden_frame_count", "number", [], []));
}

export function objectPosition(page, name) {
  return page.evaluate((n) => ({
    x: Module.ccall("warden_object_position", "number", ["string", "number"], [n, 0]),
    z: Module.ccall("warden_object_position", "number", ["string", "number"], [n, 2]),
  }), name);
}

export function objectActive(page, name) {
  return page.evaluate((n) => Module.ccall("warden_object_active", "number", ["string"], [n]), name);
}

export function prefsInt(page, key, defaultValue = -1) {
  return page.evaluate(([k, d]) => Module.ccall("warden_prefs_get_int", "number", ["string", "number"], [k, d]),
                       [key, defaultValue]);
}

// Touch events through the DevTools protocol (one finger, id 1).
export function touchScreen(cdp) {
  return (type, x, y) =>
    cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
}

// Steers the guard ("Player") through the ground points `points` ([x, z] in metres) with the touch
// joystick: the finger goes down on the lower part of the screen and is dragged, point by point,
// toward the next one (screen right is world +x, screen up world +z), then lifted. Throws when
// the guard does not get there within `timeout` milliseconds.
export async function walkWithTouch(page, cdp, points, { timeout = 30000 } = {}) {
  const touch = touchScreen(cdp);
  const centre = { x: 270, y: 820 };
  const reach = 70;
  await touch("touchStart", centre.x, centre.y);
  const deadline = Date.now() + timeout;
  try {
    for (let i = 0; i < points.length; ++i) {
      const last = i === points.length - 1;
      for (;;) {
        const at = await objectPosition(page, "Player");
        const gap = { x: points[i][0] - at.x, z: points[i][1] - at.z };
        const distance = Math.hypot(gap.x, gap.z);
        if (distance < (last ? 0.25 : 0.6)) {
          break;
        }
        if (Date.now() > deadline) {
          throw new Error(`the guard is stuck at (${at.x.toFixed(2)}, ${at.z.toFixed(2)}) on the way to (${points[i]})`);
        }
        // Slower near the end, so the guard stops on the point rather than past it.
        const tilt = last ? Math.min(1, Math.max(0.3, distance)) : 1;
        await touch("touchMove", centre.x + (gap.x / distance) * reach * tilt, centre.y - (gap.z / distance) * reach * tilt);
        await page.waitForTimeout(16);
      }
    }
  } finally {
    await touch("touchEnd", 0, 0);
  }
}

// Waits until the page has run `frames` more frames.
export async function runFrames(page, frames, timeout = 60000) {
  const now = await frameCount(page);
  await page.waitForFunction(([n, f]) => Module.ccall("warden_frame_count", "number", [], []) > n + f, [now, frames],
                             { timeout });
}
