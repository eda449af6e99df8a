// Runs a test program of the browser build under node: hands it the navigation module
// (@recast-navigation/wasm from frontends/web/node_modules, as the page does) and its arguments.
//   node tests/web/run-node.mjs build/web/bin/warden_nav_tests.js [--gtest_filter=...]
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const modules = process.env.WARDEN_WEB_MODULES || join(here, "../../frontends/web/node_modules");
const dist = join(modules, "@recast-navigation/wasm/dist");
// The module is built for browsers: give it its WebAssembly instead of letting it fetch a URL.
globalThis.wardenRecastReady = import(pathToFileURL(join(dist, "recast-navigation.wasm.js")).href).then(
  (m) => () => m.default({ wasmBinary: readFileSync(join(dist, "recast-navigation.wasm.wasm")) }));

const script = resolve(process.argv[2]);
process.argv.splice(1, 1); // the program sees itself as argv[0], then its own arguments
// Emscripten 3.1.6's output fetches its .wasm by path where fetch exists, which node's cannot: hide
// it while the program starts, so it reads the file.
const fetch = globalThis.fetch;
globalThis.fetch = undefined;
createRequire(import.meta.url)(script);
globalThis.fetch = fetch;
