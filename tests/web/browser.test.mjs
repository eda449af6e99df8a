// The browser build in headless Chromium: the game draws, the guard walks on the touch joystick,
// the settings gear opens and the browser's back closes it, the wallet and a bought cell outlive a reload (a damaged store is kept aside, a full one fails
// writes like a full disk), the showcase's prisoners walk the navmesh, and without WebGL 2 the
// page says so.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import {
  serve, launch, openPage, waitForFirstFrame, objectPosition, objectActive, prefsInt, touchScreen, walkWithTouch,
  runFrames,
} from "./page.mjs";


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

test("the page loads the game and draws its first frame", async () => {
  const { context, page } = await openPage(browser, server.url);
  const ms = await waitForFirstFrame(page);
  console.log(`first frame ${ms.toFixed(0)} ms after the page started`);
  assert.equal(await page.isHidden("#loading"), true, "the loading screen goes once the game draws");
  assert.equal(await page.evaluate(() => Module.ccall("warden_scene_name", "string", [], [])), "Game");
  assert.equal(await objectActive(page, "Player"), 1, "the guard is in the prison");
  await runFrames(page, 10);
  // The canvas shows the prison, not one flat colour (a pixel probe of the last frame).
  const colours = await page.evaluate(() => Module.ccall("warden_frame_colours", "number", ["number"], [97]));
  assert.ok(colours > 20, `${colours} colours drawn`);
  await context.close();
});

test("the showcase stays reachable, and its prisoners walk the navmesh in the browser too", async () => {
  const { context, page, consoleLines } = await openPage(browser, server.url + "?sandbox=showcase");
  await waitForFirstFrame(page);
  assert.equal(await page.evaluate(() => Module.ccall("warden_scene_name", "string", [], [])), "sandbox/showcase");
  const where = () => Promise.all([1, 2, 3, 4, 5].map((i) => objectPosition(page, "Prisoner " + i)));
  const before = await where();
  await runFrames(page, 120);
  const after = await where();
  const moved = before.filter((p, i) => Math.hypot(after[i].x - p.x, after[i].z - p.z) > 0.5).length;
  assert.ok(consoleLines.some((l) => l.startsWith("Nav: navmesh built")), consoleLines.join("\n"));
  assert.ok(moved >= 3, `${moved} of 5 prisoners walked`);
  await context.close();
});

test("dragging the touch joystick walks the guard", async () => {
  const { context, page } = await openPage(browser, server.url);
  await waitForFirstFrame(page);
  const cdp = await context.newCDPSession(page);
  const touch = touchScreen(cdp);
  const start = await objectPosition(page, "Player");
  assert.ok(Number.isFinite(start.x) && Number.isFinite(start.z), "the game has a guard");

  // First touch on the lower part of the screen, then drag right and hold.
  await touch("touchStart", 270, 820);
  for (let step = 1; step <= 8; ++step) {
    await touch("touchMove", 270 + step * 15, 820);
  }
  await runFrames(page, 40);
  const moved = await objectPosition(page, "Player");
  await touch("touchEnd", 0, 0);
  await runFrames(page, 20);
  const rest = await objectPosition(page, "Player");
  await runFrames(page, 20);
  const still = await objectPosition(page, "Player");

  const dx = moved.x - start.x;
  console.log(`guard moved from (${start.x.toFixed(2)}, ${start.z.toFixed(2)}) to (${moved.x.toFixed(2)}, ${moved.z.toFixed(2)})`);
  assert.ok(dx > 1.0, `the guard walks to the right with the stick held right (moved ${dx.toFixed(2)} m)`);
  assert.ok(Math.abs(dx) > 3 * Math.abs(moved.z - start.z), "along the stick's direction");
  assert.ok(Math.hypot(still.x - rest.x, still.z - rest.z) < 0.05, "and stops when the finger lifts");
  await context.close();
});

test("the settings gear opens on a tap, a switch saves, and the browser's back closes the panel", async () => {
  const { context, page } = await openPage(browser, server.url);
  await waitForFirstFrame(page);
  const cdp = await context.newCDPSession(page);
  const touch = touchScreen(cdp);
  const tap = async (x, y) => {
    await touch("touchStart", x, y);
    await touch("touchEnd", 0, 0);
    await runFrames(page, 3);
  };
  // At 540 x 960 the gear's middle is at (495, 45) and the music switch's at (495, 120).
  const musicMuted = () => prefsInt(page, "AudioSettingsManager.IsMusicMuted", 0);
  await tap(495, 120);
  assert.equal(await musicMuted(), 0, "the folded panel takes no tap");
  await tap(495, 45);
  await runFrames(page, 45);
  await tap(495, 120);
  assert.equal(await musicMuted(), 1, "the music switch of the open panel mutes the music and saves it");

  const before = page.url();
  await page.evaluate(() => history.back());
  await runFrames(page, 45);
  assert.equal(page.url(), before, "the back closed the panel and stayed on the game");
  assert.equal(await page.evaluate(() => Module.ccall("warden_scene_name", "string", [], [])), "Game");
  await tap(495, 120);
  assert.equal(await musicMuted(), 1, "the panel is folded again");
  await context.close();
});

test("the wallet and a bought cell survive a reload", async () => {
  const { context, page } = await openPage(browser, server.url);
  await waitForFirstFrame(page);
  const cdp = await context.newCDPSession(page);
  assert.equal(await prefsInt(page, "Money", 0), 0, "a new game starts with an empty wallet");
  assert.equal(await objectActive(page, "PrisonCell1"), 0, "the first cell is not bought yet");

  // Into the start pile beside the guard: its notes fly into the wallet.
  await walkWithTouch(page, cdp, [[3.6, -5.6]]);
  await page.waitForFunction(() => Module.ccall("warden_prefs_get_int", "number", ["string", "number"], ["Money", 0]) === 100,
                             null, { timeout: 30000 });
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("warden.prefs")).values.Money);
  assert.deepEqual(stored, { int: 100 }, "written to localStorage at once");

  await page.reload();
  await waitForFirstFrame(page);
  assert.equal(await prefsInt(page, "Money"), 100, "the wallet after a reload");
  assert.equal(await prefsInt(page, "MoneyKeeper_4_Money"), 0, "the start pile stays collected");

  // On to the first cell's plot, where the wallet drains into its price.
  const cdp2 = await context.newCDPSession(page);
  await walkWithTouch(page, cdp2, [[-4.5, -5.6], [-4.5, 6.0], [-7.5, 6.0], [-7.5, 11.5], [-3.0, 11.5]], { timeout: 45000 });
  await page.waitForFunction(() => Module.ccall("warden_object_active", "number", ["string"], ["PrisonCell1"]) === 1, null,
                             { timeout: 30000 });
  assert.equal(await prefsInt(page, "Money"), 0);
  assert.equal(await prefsInt(page, "BuyingZone_3_currentCost"), 0);

  await page.reload();
  await waitForFirstFrame(page);
  await runFrames(page, 2);
  assert.equal(await objectActive(page, "PrisonCell1"), 1, "the bought cell after a reload");
  assert.equal(await prefsInt(page, "Money"), 0);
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

test("a full storage fails a write like a full disk: the key keeps its value, one line, and a later write retries", async () => {
  const { context, page, consoleLines } = await openPage(browser, server.url);
  await waitForFirstFrame(page);
  const set = (key, value) =>
    page.evaluate(([k, v]) => Module.ccall("warden_prefs_set_int", null, ["string", "number"], [k, v]), [key, value]);
  await set("Test.Quota", 1);
  await page.evaluate(() => {
    window.realSetItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function () {
      throw new DOMException("full", "QuotaExceededError");
    };
  });
  await set("Test.Quota", 2);
  await set("Test.Quota", 3);
  assert.equal(await prefsInt(page, "Test.Quota"), 1, "the refused writes leave the value as it was");
  const full = consoleLines.filter((l) => l.includes("could not save 'Test.Quota'") && l.includes("storage is full"));
  assert.equal(full.length, 1, "one line while writes keep failing: " + consoleLines.join("\n"));

  await page.evaluate(() => {
    Storage.prototype.setItem = window.realSetItem;
  });
  await set("Test.Quota", 4);
  assert.equal(await prefsInt(page, "Test.Quota"), 4);
  assert.deepEqual(await page.evaluate(() => JSON.parse(localStorage.getItem("warden.prefs")).values["Test.Quota"]), { int: 4 });
  assert.ok(consoleLines.some((l) => l.includes("works again")), consoleLines.join("\n"));
  await context.close();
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
