// Figures of the browser build for docs/performance.md (not a test): page load to the first frame
// (median of 5 fresh loads) and milliseconds per frame at 540 x 960 in headless Chromium with
// SwiftShader, the guard walking in circles (WebPage::MeasureFrames). Run as tests/web/measure
// [SCENE] (same setup as the tests): the game by default, a sandbox scene by name.
import { serve, launch, openPage, waitForFirstFrame } from "./page.mjs";

const scene = process.argv[2];
const server = await serve(process.env.WARDEN_WEB_ROOT);
const url = server.url + (scene ? "?sandbox=" + scene : "");
const browser = await launch();
const loads = [];
for (let i = 0; i < 5; ++i) {
  const { context, page } = await openPage(browser, url);
  loads.push(await waitForFirstFrame(page));
  await context.close();
}
loads.sort((a, b) => a - b);
const { page } = await openPage(browser, url);
await waitForFirstFrame(page);
const measure = (frames, render) =>
  page.evaluate(([f, r]) => Module.ccall("warden_measure_frames", "number", ["number", "number"], [f, r]), [frames, render]);
await measure(60, 1); // past the first frames' uploads
// The browser compiles WebAssembly quickly first and optimised later: the first thousands of
// steps run slower, so they are left out. Then the median of 5 runs of 2,000 steps.
await measure(4000, 0);
const steps = [];
for (let i = 0; i < 5; ++i) {
  steps.push(await measure(2000, 0));
}
steps.sort((a, b) => a - b);
const step = steps[2];
const whole = await measure(300, 1);
const name = scene || "game";
console.log(`first frame after page start: median ${loads[2].toFixed(0)} ms (${loads.map((l) => l.toFixed(0)).join(", ")})`);
console.log(`${name} step only: median ${step.toFixed(4)} ms per frame (${steps.map((t) => t.toFixed(4)).join(", ")})`);
console.log(`${name} whole frame (step + draw to glFinish): ${whole.toFixed(2)} ms per frame`);
await browser.close();
server.close();
