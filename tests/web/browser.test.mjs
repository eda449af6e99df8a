// The browser build in headless Chromium: it draws, the prisoners walk the navmesh, the guard walks
// on the touch joystick, saved data outlives a reload (and a damaged store is kept aside), and
// without WebGL 2 the page says so.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serve, launch, openPage, waitForFirstFrame, guardPosition, frameCount } from "./page.mjs";

const root = process.env.WARDEN_WEB_ROOT;
let server;
let browser;

before(async () => {
  server = await serve(root);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

test("the page loads and draws its first frame", async () => {
  const { context, page } = await openPage(browser, server.url);
  const ms = await waitForFirstFrame(page);
  console.log(`first frame ${ms.toFixed(0)} ms after the page started`);
  assert.equal(await page.isHidden("#loading"), true, "the loading screen goes once the game draws");
  const frames = await frameCount(page);
  await page.waitForFunction((n) => Module.ccall("warden_frame_count", "number", [], []) > n + 10, frames);
  await context.close();
});

test("the prisoners walk the navmesh in the browser too", async () => {
  const { context, page, consoleLines } = await openPage(browser, server.url);
  await waitForFirstFrame(page);
  const where = () => page.evaluate(() => [1, 2, 3, 4, 5].map((i) => [
    Module.ccall("warden_object_position", "number", ["string", "number"], ["Prisoner " + i, 0]),
    Module.ccall("warden_object_position", "number", ["string", "number"], ["Prisoner " + i, 2]),
  ]));
  const before = await where();
  const frames = await frameCount(page);
  await page.waitForFunction((n) => Module.ccall("warden_frame_count", "number", [], []) > n + 120, frames,
                             { timeout: 60000 });
  const after = await where();
  const moved = before.filter((p, i) => Math.hypot(after[i][0] - p[0], after[i][1] - p[1]) > 0.5).length;
  assert.ok(consoleLines.some((l) => l.startsWith("Nav: navmesh built")), consoleLines.join("\n"));
  assert.ok(moved >= 3, `${moved} of 5 prisoners walked`);
  await context.close();
});

test("dragging the touch joystick walks the guard", async () => {
  const { context, page } = await openPage(browser, server.url);
  await waitForFirstFrame(page);
  const cdp = await context.newCDPSession(page);
  const start = await guardPosition(page);
  assert.ok(Number.isFinite(start.x) && Number.isFinite(start.z), "the showcase has a guard");

  // First touch on the lower part of the screen, then drag right and hold.
  const touch = (type, x, y) =>
    cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
  await touch("touchStart", 270, 820);
  for (let step = 1; step <= 8; ++step) {
    await touch("touchMove", 270 + step * 15, 820);
  }
  const framesAtDrag = await frameCount(page);
  await page.waitForFunction((n) => Module.ccall("warden_frame_count", "number", [], []) > n + 60, framesAtDrag,
                             { timeout: 60000 });
  const moved = await guardPosition(page);
  await touch("touchEnd", 0, 0);

  const dx = moved.x - start.x;
  console.log(`guard moved from (${start.x.toFixed(2)}, ${start.z.toFixed(2)}) to (${moved.x.toFixed(2)}, ${moved.z.toFixed(2)})`);
  assert.ok(Math.abs(dx) > 1.0, `the guard walks sideways with the stick held right (moved ${dx.toFixed(2)} m)`);
  assert.ok(Math.abs(dx) > Math.abs(moved.z - start.z), "mostly along the stick's direction");
  await context.close();
});

test("a saved value survives a reload", async () => {
  const { context, page } = await openPage(browser, server.url);
  await waitForFirstFrame(page);
  await page.evaluate(() => Module.ccall("warden_prefs_set_int", null, ["string", "number"], ["Test.Reload", 4242]));
  const stored = await page.evaluate(() => localStorage.getItem("warden.prefs"));
  assert.match(stored, /"Test\.Reload":\{"int":4242\}/, "written to localStorage at once");

  await page.reload();
  await waitForFirstFrame(page);
  const read = await page.evaluate(() =>
    Module.ccall("warden_prefs_get_int", "number", ["string", "number"], ["Test.Reload", -1]));
  assert.equal(read, 4242);
  await context.close();
});

test("a store that cannot be read is kept aside and a fresh one starts; a damaged value reads as its default", async () => {
  const cases = [
    { stored: "{not json", fresh: true },
    { stored: JSON.stringify({ "warden-prefs": 1, values: { "Test.Bad": { int: "x" }, "Test.Good": { int: 7 } } }), fresh: false },
  ];
  for (const c of cases) {
    const { context, page, consoleLines } = await openPage(browser, server.url + "blank");
    await page.evaluate((text) => {
      localStorage.clear();
      localStorage.setItem("warden.prefs", text);
    }, c.stored);
    await page.goto(server.url);
    await waitForFirstFrame(page);
    const keys = await page.evaluate(() => Object.keys(localStorage));
    const aside = keys.filter((k) => k.startsWith("warden.prefs.corrupt-"));
    if (c.fresh) {
      assert.equal(aside.length, 1, "kept aside once: " + keys.join(", "));
      assert.equal(await page.evaluate((k) => localStorage.getItem(k), aside[0]), c.stored, "kept as it was");
      assert.ok(consoleLines.some((l) => l.includes("is not a usable Warden store")), consoleLines.join("\n"));
    } else {
      assert.equal(aside.length, 0, "a readable store stays where it is");
      const read = await page.evaluate(() => [
        Module.ccall("warden_prefs_get_int", "number", ["string", "number"], ["Test.Bad", -5]),
        Module.ccall("warden_prefs_get_int", "number", ["string", "number"], ["Test.Bad", -5]),
        Module.ccall("warden_prefs_get_int", "number", ["string", "number"], ["Test.Good", -5]),
      ]);
      assert.deepEqual(read, [-5, -5, 7]);
      const lines = consoleLines.filter((l) => l.includes("'Test.Bad'") && l.includes("does not match its type"));
      assert.equal(lines.length, 1, "one console line: " + consoleLines.join("\n"));
    }
    await context.close();
  }
});

test("without WebGL 2 the page says so instead of staying blank", async () => {
  const plain = await launch(["--disable-webgl", "--disable-webgl2"]);
  try {
    const { page } = await openPage(plain, server.url);
    await page.waitForSelector("#failure:not([hidden])", { timeout: 30000 });
    const text = await page.textContent("#failure-text");
    assert.match(text, /needs WebGL 2/);
    assert.equal(await page.evaluate(() => typeof Module === "undefined" || !Module.calledRun), true,
                 "the game is not started");
  } finally {
    await plain.close();
  }
});
