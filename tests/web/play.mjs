// The browser build played as a phone plays it: `node tests/web/play.mjs SITE [PICTURES-DIR]`.
// Level 1 starts; a touch tap collects the resource pack; a touch drag from the warriors' spot onto a
// stage-1 enemy sends the squad and an enemy dies; the coins it dropped are tapped up; a reload resumes
// the level with them; with the network cut the page starts again from its offline copy; a second tab is
// refused. Any step that fails ends the run with status 1 and says which. With PICTURES-DIR, screenshots
// at 412 x 915 and 390 x 844 (after the opening flight, in a fight, the settings) are written there.
import { mkdir } from "node:fs/promises";
import { join } from "node:path";
import {
  PHONE, SMALL_PHONE, launch, openGame, phonePage, probe, report, resource, serve, touchDrag, touchPinch, touchTap, until,
} from "./browser.mjs";

const [site, pictures] = process.argv.slice(2);
if (!site) {
  console.error("usage: node tests/web/play.mjs SITE [PICTURES-DIR]");
  process.exit(2);
}

const lines = [];
const log = (line) => lines.push(line);
let passed = 0;
let failed = 0;
async function step(name, run) {
  const started = Date.now();
  try {
    await run();
    ++passed;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (err) {
    ++failed;
    console.log(`FAIL ${name}: ${err.message}`);
    throw err;
  }
}

// The opening flight has landed and the level's first stage is on screen.
const landed = (page) =>
  until(page, "level 1 in play", (p, r) => p.flightDone && r.level && r.level.number === 1 && p.enemies.length > 0 && p);

// The camera settles after the flight (the tutorial draws it to its first step): wait until the point
// `pick` finds stays where it is, and answer it.
async function steady(page, what, pick) {
  let since = null;
  let samples = 0;
  return until(page, what, (p) => {
    const now = pick(p);
    if (!now || !since || Math.hypot(now[0] - since[0], now[1] - since[1]) > 0.5) {
      since = now;
      samples = 0;
      return false;
    }
    return ++samples >= 10 && now;  // a second without moving
  }, 30);
}

// The settings, through the HUD's menu button (or straight through a settings button on it).
async function openSettings(page) {
  const menu = (await probe(page)).buttons;
  const open = menu.Settings || menu.SettingsButton || menu.Menu || menu.MenuButton;
  if (!open) throw new Error(`no menu or settings button among ${Object.keys(menu).join(", ")}`);
  await touchTap(page, open);
  await new Promise((resolve) => setTimeout(resolve, 600));
  const next = (await probe(page)).buttons;
  const settings = next.SettingsMenuButton || next.Settings || next.SettingsButton;
  if (settings && settings !== open) await touchTap(page, settings);
  await new Promise((resolve) => setTimeout(resolve, 800));
}

async function shoot(page, name) {
  if (!pictures) return;
  await mkdir(pictures, { recursive: true });
  await page.screenshot({ path: join(pictures, name) });
}

const server = await serve(site);
const browser = await launch();
try {
  const page = await phonePage(browser, PHONE, log);
  let coins = 0;

  await step("the page loads and level 1 starts", async () => {
    await openGame(page, server.url);
    await landed(page);
    // The canvas fills the screen at the device's pixel ratio, with nothing to scroll.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { width: c.width, height: c.height, scroll: document.scrollingElement.scrollHeight };
    });
    const want = [Math.floor(PHONE.width * PHONE.deviceScaleFactor), Math.floor(PHONE.height * PHONE.deviceScaleFactor)];
    if (Math.abs(canvas.width - want[0]) > 1 || Math.abs(canvas.height - want[1]) > 1 || canvas.scroll > PHONE.height)
      throw new Error(`canvas ${canvas.width} x ${canvas.height} (page ${canvas.scroll} high), not ${want.join(" x ")}`);
    await shoot(page, "level1-after-flight-412x915.png");
  });

  await step("a touch tap collects the resource pack", async () => {
    const pack = await steady(page, "the resource pack on screen", (p) => p.packs[0]);
    const woodBefore = resource(await report(page), "wood");
    await touchTap(page, pack);
    await until(page, "wood from the pack", (_, r) => resource(r, "wood") > woodBefore, 10);
  });

  await step("a touch drag from the warriors' spot onto an enemy sends the squad and an enemy dies", async () => {
    const warriors = (p) => p.spots.find((s) => s.name === "barracks" && s.ready > 0) || p.spots.find((s) => s.ready > 0);
    await steady(page, "the warriors' spot on screen", (p) => warriors(p) && [warriors(p).x, warriors(p).y]);
    const p = await probe(page);
    const spot = warriors(p);
    // The enemy nearest the spot, as a player picks it.
    const target = [...p.enemies].sort((a, b) => Math.hypot(a[0] - spot.x, a[1] - spot.y) - Math.hypot(b[0] - spot.x, b[1] - spot.y))[0];
    await touchDrag(page, [spot.x, spot.y], target);
    await until(page, "the squad leaving its spot", (q) => (q.spots.find((s) => s.name === spot.name) || {}).ready < spot.ready, 10);
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await shoot(page, "fight-412x915.png");
    await until(page, "an enemy defeated", (_, r) => r.levelStatistics && r.levelStatistics.enemiesDefeated > 0, 90);
  });

  await step("the coins an enemy dropped are tapped up and saved", async () => {
    const before = resource(await report(page), "coin");
    // A drop is thrown out and bounces before it lies still; the camera may be moving to the next hint.
    for (let tries = 0; tries < 5 && resource(await report(page), "coin") <= before; ++tries) {
      const piece = await steady(page, "a dropped piece lying still", (q) => q.pieces[0]);
      await touchTap(page, piece);
      await new Promise((resolve) => setTimeout(resolve, 500));
    }
    coins = await until(page, "coins collected", (_, r) => resource(r, "coin") > before && resource(r, "coin"), 10);
    // A write counts once the browser has stored it.
    const stored = (await probe(page)).savesStored;
    await until(page, "the save stored", (q) => q.savesStored > stored && !q.saveFailed, 10);
    coins = resource(await report(page), "coin");
  });

  await step("a hidden page stands still, comes back paused under its menu, and Resume lets it go on", async () => {
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { value: h, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    const stopped = (await probe(page)).gameTime;
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const still = (await probe(page)).gameTime;
    await setHidden(false);
    if (still !== stopped) throw new Error(`the game's clock went from ${stopped} to ${still} s while hidden`);
    const menu = await until(page, "the pause menu", (q) => q.buttons.ResumeButton, 10);
    await new Promise((resolve) => setTimeout(resolve, 500));
    if ((await probe(page)).gameTime !== still) throw new Error("the game ran on under its pause menu");
    await touchTap(page, menu);
    await until(page, "the clock moving again", (q) => q.gameTime > still, 10);
  });

  await step("two fingers pinching move the camera in", async () => {
    const before = (await probe(page)).camera;
    await touchPinch(page, [206, 700], 60, 260);
    const after = await until(page, "the camera moved by the pinch", (q) =>
      Math.hypot(q.camera[0] - before[0], q.camera[1] - before[1], q.camera[2] - before[2]) > 0.2 && q.camera, 10);
    // Spread fingers bring the map closer: the camera comes down towards it.
    if (!(after[1] < before[1])) throw new Error(`the camera went from ${before} to ${after}`);
  });

  await step("the settings open over the game", async () => {
    if (!pictures) return;
    await openSettings(page);
    await shoot(page, "settings-412x915.png");
  });

  await step("a reload resumes level 1 with the coins earned", async () => {
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => window.frontline, { timeout: 60000 });
    await page.evaluate(() => window.frontline.ready);
    const r = await until(page, "the level after the reload", (_, q) => q.level && q.level.number === 1 && q);
    if (resource(r, "coin") !== coins) throw new Error(`${resource(r, "coin")} coins after the reload, ${coins} before`);
  });

  await step("with the network cut, the page starts again from its offline copy", async () => {
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: 60000 });
    await page.setOfflineMode(true);
    try {
      await page.reload({ waitUntil: "load" });
      await page.waitForFunction(() => window.frontline, { timeout: 60000 });
      await page.evaluate(() => window.frontline.ready);
      await landed(page);
    } finally {
      await page.setOfflineMode(false);
    }
  });

  await step("a second tab is refused", async () => {
    const second = await phonePage(browser, PHONE, log);
    await second.goto(server.url, { waitUntil: "load" });
    await second.waitForFunction(() => document.getElementById("message").textContent.includes("already open"), { timeout: 30000 });
    if (await second.evaluate(() => !!window.frontline)) throw new Error("the second tab started a game");
    await second.close();
  });

  await step("a browser without WebGL 2 is told so", async () => {
    const plain = await launch(["--disable-webgl", "--disable-webgl2"]);
    try {
      const bare = await phonePage(plain, PHONE, log);
      await bare.goto(server.url, { waitUntil: "load" });
      await bare.waitForFunction(() => document.getElementById("message").textContent.includes("WebGL 2"), { timeout: 30000 });
    } finally {
      await plain.close();
    }
  });

  if (pictures) {
    await step("pictures at 390 x 844", async () => {
      const small = await phonePage(browser, SMALL_PHONE, log);
      await page.close();  // the game's lock goes with its tab
      await openGame(small, server.url);
      await landed(small);
      await shoot(small, "level1-after-flight-390x844.png");
      const ready = (q) => q.spots.find((s) => s.ready > 0);
      await steady(small, "a spot on screen", (q) => ready(q) && [ready(q).x, ready(q).y]);
      const p = await probe(small);
      const spot = ready(p);
      if (spot) {
        await touchDrag(small, [spot.x, spot.y], p.enemies[0]);
        await new Promise((resolve) => setTimeout(resolve, 2500));
        await shoot(small, "fight-390x844.png");
      }
      await openSettings(small);
      await shoot(small, "settings-390x844.png");
    });
  }
} catch (err) {
  console.log("--- the page's console ---");
  for (const line of lines.slice(-60)) console.log(line);
} finally {
  await browser.close();
  server.stop();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
