// The browser build's figures, beside the desktop build's in one run:
//   node bench/web/measure.mjs SITE NATIVE-FRONTLINE [SECONDS]
// - download: wasm + js + data (and the page's own files) as sent raw, gzip -9 and brotli;
// - start: navigation to the game's first frame in headless Chromium as a phone, with an empty cache
//   (first visit) and from the offline copy (a later visit), three times each;
// - frames: level 1 and the 200-unit demo at 540 x 960, the game's own time per frame (mean and 95th
//   percentile) and the frames delivered a second with no pacing (the whole pipeline, drawing included),
//   in Chromium's software WebGL (SwiftShader) and in the desktop build under Xvfb with llvmpipe
//   (LP_NUM_THREADS, default 2), run one after the other, each case in turn.
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { launch, openGame, phonePage, PHONE, serve } from "../../tests/web/browser.mjs";

const [site, native, secondsArg] = process.argv.slice(2);
if (!site || !native) {
  console.error("usage: node bench/web/measure.mjs SITE NATIVE-FRONTLINE [SECONDS]");
  process.exit(2);
}
const seconds = Number(secondsArg || 10);
const threads = process.env.LP_NUM_THREADS || "2";
const kb = (n) => (n / 1024).toFixed(0) + " KB";
const mb = (n) => (n / 1024 / 1024).toFixed(2) + " MB";

// --- download ---
let raw = 0, gzip = 0, brotli = 0;
console.log("download (raw / gzip -9 / brotli 11):");
for (const name of readdirSync(site).sort()) {
  const bytes = readFileSync(join(site, name));
  const g = gzipSync(bytes, { level: 9 }).length;
  const b = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  raw += bytes.length; gzip += g; brotli += b;
  console.log(`  ${name.padEnd(24)} ${kb(bytes.length).padStart(9)} ${kb(g).padStart(9)} ${kb(b).padStart(9)}`);
}
console.log(`  ${"all".padEnd(24)} ${mb(raw).padStart(9)} ${mb(gzip).padStart(9)} ${mb(brotli).padStart(9)}`);

const server = await serve(site);

// --- start ---
async function firstFrame(page, url) {
  const started = Date.now();
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await page.waitForFunction(() => window.frontline && window.frontline.report && (() => {
    try { return window.frontline.report().frames >= 1; } catch (e) { return false; }
  })(), { polling: 5, timeout: 60000 });
  return Date.now() - started;
}
const cold = [], warm = [];
for (let i = 0; i < 3; ++i) {
  const browser = await launch();
  const page = await phonePage(browser, PHONE);
  cold.push(await firstFrame(page, server.url));
  await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 60000 });
  // The lock goes with the tab: a later visit is a new tab.
  await page.close();
  const again = await phonePage(browser, PHONE);
  warm.push(await firstFrame(again, server.url));
  await browser.close();
}
console.log(`start to first frame, first visit: ${cold.join(" / ")} ms; later visits (offline copy): ${warm.join(" / ")} ms`);

// --- frames ---
const SHAPE = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
async function browserFrames(query) {
  // Unpaced, so that the frames delivered a second say what the whole pipeline can do, not the display.
  const browser = await launch(["--disable-frame-rate-limit", "--disable-gpu-vsync"]);
  try {
    const page = await phonePage(browser, SHAPE);
    await openGame(page, server.url + query);
    await new Promise((resolve) => setTimeout(resolve, 2000));  // shaders compiled, the flight under way
    const before = await page.evaluate(() => window.frontline.report().frames);
    const startedAt = Date.now();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const after = await page.evaluate(() => ({ frames: window.frontline.report().frames, times: window.frontline.frameTimes() }));
    return { ...after.times, delivered: (after.frames - before) / ((Date.now() - startedAt) / 1000) };
  } finally {
    await browser.close();
  }
}
// The desktop build unpaced (a screenshot run steps 1/60 s without waiting): the frames it delivers a
// second come from the wall time of a long run less that of a short one, which leaves start-up out.
function nativeRun(args, frames) {
  const folder = mkdtempSync(join(tmpdir(), "frontline-bench-"));
  try {
    const started = Date.now();
    const run = spawnSync("xvfb-run", ["-a", "-s", "-screen 0 1280x1280x24", native, "--window", "540x960",
      "--data-dir", folder, "--frames", String(frames), "--report", join(folder, "report.json"),
      "--screenshot", join(folder, "last.png"), ...args],
      { env: { ...process.env, LP_NUM_THREADS: threads, SDL_AUDIODRIVER: "dummy" }, encoding: "utf8" });
    if (run.status !== 0) throw new Error(`the desktop run failed: ${run.stderr}`);
    return { wall: Date.now() - started, report: JSON.parse(readFileSync(join(folder, "report.json"), "utf8")) };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
function nativeFrames(args) {
  const frames = Math.round(seconds * 60);
  const short = nativeRun(args, 120);
  const long = nativeRun(args, 120 + frames);
  return { ...long.report.frameTime, delivered: frames / ((long.wall - short.wall) / 1000) };
}
const f = (x) => (x == null ? "-" : x.toFixed(2));
console.log(`frames at 540 x 960, ${seconds} s each (desktop: llvmpipe, LP_NUM_THREADS=${threads}; browser: SwiftShader in Chromium's GPU process):`);
for (const [name, query, args] of [["level 1", "?seed=1", ["--seed", "1"]], ["200-unit demo", "?demo&units=200", ["--demo", "--units", "200"]]]) {
  const desktop = nativeFrames(args);
  const browser = await browserFrames(query);
  const perFrame = (x) => 1000 / x.delivered;
  console.log(`  ${name}: delivered unpaced, desktop ${desktop.delivered.toFixed(1)} frames/s (${f(perFrame(desktop))} ms), ` +
    `browser ${browser.delivered.toFixed(1)} frames/s (${f(perFrame(browser))} ms): browser/desktop ${(perFrame(browser) / perFrame(desktop)).toFixed(2)}x; ` +
    `the game's own work a frame, desktop ${f(desktop.meanMs)} ms (p95 ${f(desktop.p95Ms)}), browser ${f(browser.meanMs)} ms (p95 ${f(browser.p95Ms)})`);
}
server.stop();
