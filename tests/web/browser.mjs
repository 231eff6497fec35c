// What the browser tests and the browser benchmark share: Debian's Chromium started headless as a
// phone, the build served on this machine, touches sent as a finger sends them, and the game's own
// view of the run (window.frontline: report and probe).
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { delimiter, dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = dirname(fileURLToPath(import.meta.url));
export const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
export const SMALL_PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const MOBILE_AGENT =
  "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36";

// Chromium from FRONTLINE_CHROMIUM, else the first on PATH.
export function chromiumPath() {
  if (process.env.FRONTLINE_CHROMIUM) return process.env.FRONTLINE_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no Chromium on PATH (install Debian's chromium, or set FRONTLINE_CHROMIUM)");
}

// The site served on a free port of 127.0.0.1 by web/serve.mjs, until stop().
export async function serve(site) {
  const child = spawn(process.execPath, [join(here, "../../web/serve.mjs"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise((resolve, reject) => {
    let text = "";
    child.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /http:\/\/localhost:(\d+)\//.exec(text);
      if (m) resolve(`http://127.0.0.1:${m[1]}/`);
    });
    child.on("exit", (code) => reject(new Error(`the server ended (${code}) before it served`)));
  });
  return { url, stop: () => child.kill() };
}

export async function launch(extraArgs = []) {
  const profile = await mkdtemp(join(tmpdir(), "frontline-chromium-"));
  const args = [
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
    "--disable-quic", "--autoplay-policy=user-gesture-required",
    // Chromium's software WebGL (there is no GPU here) is taken only when asked for; the page is our own.
    "--enable-unsafe-swiftshader", ...extraArgs,
  ];
  // Chromium refuses to start as root with its sandbox; a normal user keeps it.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, userDataDir: profile, args, protocolTimeout: 120000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    await rm(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page in a phone's shape that passes the game's console on (prefixed) and fails on a page error.
export async function phonePage(browser, shape = PHONE, log = () => {}) {
  const page = await browser.newPage();
  await page.emulate({ viewport: shape, userAgent: MOBILE_AGENT });
  page.on("console", (m) => log(`[page ${m.type()}] ${m.text()}`));
  page.on("pageerror", (e) => log(`[page error] ${e.message}`));
  return page;
}

// Opens the game and waits for its first frame; the time it took, in milliseconds.
export async function openGame(page, url) {
  const started = Date.now();
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.frontline, { timeout: 60000 });
  await page.evaluate(() => window.frontline.ready);
  return Date.now() - started;
}

export const probe = (page) => page.evaluate(() => window.frontline.probe());
export const report = (page) => page.evaluate(() => window.frontline.report());

// Polls `check` (given the probe and the report) until it answers something truthy.
export async function until(page, what, check, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    const [p, r] = [await probe(page), await report(page)];
    last = { probe: p, report: r };
    const answer = check(p, r);
    if (answer) return answer;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`${what}: not within ${seconds} s (last probe ${JSON.stringify(last && last.probe)})`);
}

// A finger on the touch screen: down at `from` for a moment (a game sees the press in a frame of its
// own, as a real finger's), moving in steps to `to`, up there.
export async function touchDrag(page, from, to, steps = 12) {
  const cdp = await page.createCDPSession();
  const point = (p) => [{ x: p[0], y: p[1], id: 1, radiusX: 8, radiusY: 8, force: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  await new Promise((resolve) => setTimeout(resolve, 200));
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await new Promise((resolve) => setTimeout(resolve, 50));
    await cdp.send("Input.dispatchTouchEvent", {
      type: "touchMove", touchPoints: point([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]),
    });
  }
  await new Promise((resolve) => setTimeout(resolve, 200));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// Two fingers moving apart (spread > 1) or together about `centre`.
export async function touchPinch(page, centre, from, to, steps = 10) {
  const cdp = await page.createCDPSession();
  const fingers = (d) => [
    { x: centre[0] - d / 2, y: centre[1], id: 1 },
    { x: centre[0] + d / 2, y: centre[1], id: 2 },
  ];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(from) });
  await new Promise((resolve) => setTimeout(resolve, 150));
  for (let i = 1; i <= steps; ++i) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(from + ((to - from) * i) / steps) });
  }
  await new Promise((resolve) => setTimeout(resolve, 150));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

export async function touchTap(page, at) {
  const cdp = await page.createCDPSession();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: at[0], y: at[1], id: 1 }] });
  await new Promise((resolve) => setTimeout(resolve, 100));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

export function resource(report, name) {
  const entry = (report.resources || []).find((r) => r.name === name);
  return entry ? entry.amount : 0;
}
