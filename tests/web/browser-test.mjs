// browser-test - the web build played in Debian's headless chromium as a phone (touch, 390x844, pixel
// ratio 2), through playwright-core. The page is opened with ?trace=1, which keeps the game's trace lines
// (window.wordrunTrace) and a probe of its tiles, words and buttons (window.wordrunProbe()).
//
// usage: node tests/web/browser-test.mjs SITE_DIR   (WORDRUN_SCREENSHOTS=DIR also saves two phone screenshots)
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const site = path.resolve(process.argv[2] || "build/web/site");
const phone = { width: 390, height: 844, ratio: 2 };
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".webmanifest": "application/manifest+json", ".png": "image/png", ".data": "application/octet-stream" };

// A static server of the site on a free port of 127.0.0.1.
function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(site, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file)) { response.writeHead(404); response.end(); return; }
    response.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

async function waitFor(page, what, predicate, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const probe = await page.evaluate(() => window.wordrunProbe ? { probe: window.wordrunProbe(), trace: window.wordrunTrace || [] } : null);
    if (probe) {
      const value = predicate(probe.probe, probe.trace);
      if (value) return value;
    }
    if (Date.now() > until) {
      const last = probe ? probe.trace.slice(-6).map((l) => JSON.stringify(l)).join("\n  ") : "no probe";
      throw new Error(`timed out waiting for ${what}; the last trace lines:\n  ${last}`);
    }
    await page.waitForTimeout(50);
  }
}

// One finger through CDP touch events: down at the first point, moves along the path, then up or cancel.
async function drag(touch, points, { cancel = false, stepMs = 30 } = {}) {
  const at = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(points[0]) });
  for (let i = 1; i < points.length; ++i) {
    const a = points[i - 1], b = points[i];
    for (let s = 1; s <= 6; ++s) {
      const t = s / 6;
      await touch.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t }) });
      await new Promise((r) => setTimeout(r, stepMs));
    }
  }
  await touch.send("Input.dispatchTouchEvent", { type: cancel ? "touchCancel" : "touchEnd", touchPoints: [] });
}

async function tap(touch, p) { await drag(touch, [p]); }

// The finger's path through the tiles that spell `word` (each tile once), bending around the other
// tiles so that it links no more than the word: a detour through a point beside the straight line
// wherever that line passes a tile that is not the next one.
const kClear = 42;  // CSS pixels from a tile's centre that count as touching it
function tilesFor(puzzle, word) {
  const free = [...puzzle.tiles];
  const chosen = [...word.toUpperCase()].map((letter) => {
    const i = free.findIndex((t) => t.letter === letter);
    if (i < 0) throw new Error(`no tile ${letter} for ${word}`);
    return free.splice(i, 1)[0].at;
  });
  const others = (allowed) => puzzle.tiles.map((t) => t.at).filter((at) => !allowed.includes(at));
  const distance = (p, a, b) => {
    const dx = b.x - a.x, dy = b.y - a.y;
    const t = Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy || 1)));
    return Math.hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
  };
  const clear = (a, b, allowed) => others(allowed).every((o) => distance(o, a, b) > kClear);
  const path = [chosen[0]];
  for (let i = 1; i < chosen.length; ++i) {
    const a = chosen[i - 1], b = chosen[i], allowed = chosen.slice(0, i + 1);
    if (!clear(a, b, allowed)) {
      const len = Math.hypot(b.x - a.x, b.y - a.y) || 1, nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
      const mid = { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
      const detour = [50, -50, 90, -90, 130, -130].map((d) => ({ x: mid.x + nx * d, y: mid.y + ny * d }))
        .find((m) => clear(a, m, allowed) && clear(m, b, allowed));
      if (detour) path.push(detour);
    }
    path.push(b);
  }
  return path;
}

const ready = (p) => p.puzzle && p.puzzle.tiles.length > 0 && p.puzzle.correct && p.puzzle.buttons.length === 0;
const resolved = (status) => (p, trace) => trace.some((l) => l.event === "puzzle_resolved" && l.status === status) &&
  p.puzzle && p.puzzle.buttons.length > 0 && p.puzzle.buttons;

async function main() {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "wordrun-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.WORDRUN_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader"],
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.ratio, hasTouch: true, isMobile: true,
  });
  const errors = [];
  try {
    const page = context.pages()[0] || await context.newPage();
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    page.on("pageerror", (e) => errors.push(e.message));
    let wordsArrived = 0;
    page.on("response", (r) => { if (r.url().includes("/words/") && r.ok()) ++wordsArrived; });
    const touch = await context.newCDPSession(page);

    // --- the puzzle ---
    await page.goto(base + "?build=puzzle&trace=1");
    let p = await waitFor(page, "the first level's tiles", (probe) => ready(probe) && probe);
    const size = await page.evaluate(() => { const c = document.getElementById("canvas"); return [c.width, c.height]; });
    check(size[0] === phone.width * phone.ratio && size[1] === phone.height * phone.ratio,
          `the canvas has ${phone.width * phone.ratio}x${phone.height * phone.ratio} pixels (it has ${size.join("x")})`);
    const firstLevel = p.puzzle.level;

    // A touch cancelled mid-drag lets the chain go: no finger stays down and the level still takes a word.
    const cancelPath = tilesFor(p.puzzle, p.puzzle.correct[0].slice(0, 2));
    await drag(touch, cancelPath, { cancel: true });
    await waitFor(page, "the cancelled finger to lift", (probe, trace) => probe.fingers === 0 && trace.some((l) => l.event === "puzzle_link"));
    await page.waitForTimeout(300);
    p = await waitFor(page, "the level after the cancel", (probe) => ready(probe) && probe);
    check(p.puzzle.level === firstLevel, "a cancelled drag neither wins nor loses the level");

    if (p.puzzle.incorrect && p.puzzle.incorrect.length > 0) {
      await drag(touch, tilesFor(p.puzzle, p.puzzle.incorrect[0]));
      const buttons = await waitFor(page, "the lose panel", resolved(0));
      const again = buttons.find((b) => b.operation === "RestartLevel");
      check(!!again, `the listed wrong word "${p.puzzle.incorrect[0]}" shows Try again`);
      await tap(touch, again.at);
      p = await waitFor(page, "the level again", (probe, trace) => ready(probe) &&
        trace.filter((l) => l.event === "puzzle_tiles_ready").length >= 2 && probe);
      check(p.puzzle.level === firstLevel, "Try again plays the same level");
    } else {
      check(false, "the first level lists a wrong word to make");
    }

    await drag(touch, tilesFor(p.puzzle, p.puzzle.correct[0]));
    const won = await waitFor(page, "the win panel", resolved(1));
    const next = won.find((b) => b.operation === "NextLevel");
    check(!!next, `the correct word "${p.puzzle.correct[0]}" shows Next`);
    await tap(touch, next.at);
    p = await waitFor(page, "the next level", (probe) => ready(probe) && probe.puzzle.level === firstLevel + 1 && probe);
    check(true, `Next plays level ${firstLevel + 1}`);
    await page.reload();
    p = await waitFor(page, "the level after a reload", (probe) => ready(probe) && probe);
    check(wordsArrived > 100, `the spoken words arrive after the first frame (${wordsArrived} files)`);
    check(p.puzzle.level === firstLevel + 1, `a reload keeps level ${firstLevel + 1} (it shows ${p.puzzle.level})`);
    if (process.env.WORDRUN_SCREENSHOTS) {
      const word = p.puzzle.correct[0];
      const tiles = tilesFor(p.puzzle, word.slice(0, Math.max(2, word.length - 1)));
      await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...tiles[0], id: 1 }] });
      for (const t of tiles.slice(1)) {
        await touch.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ ...t, id: 1 }] });
        await page.waitForTimeout(200);
      }
      await page.screenshot({ path: path.join(process.env.WORDRUN_SCREENSHOTS, "web-puzzle.png") });
      await touch.send("Input.dispatchTouchEvent", { type: "touchCancel", touchPoints: [] });
    }

    // --- the run, from its first level: a fresh save ---
    await page.evaluate(() => window.localStorage.clear());
    await page.goto(base + "?build=run&trace=1");
    const before = await waitFor(page, "the run's runner", (probe) => probe.runner && probe.steer !== undefined && probe);
    const started = (probe, trace) => trace.some((l) => l.event === "run_started");
    await page.waitForTimeout(500);
    check(!started(before, await page.evaluate(() => window.wordrunTrace || [])), "the run waits for the first touch");
    const middle = { x: phone.width / 2, y: phone.height * 0.7 };
    await tap(touch, middle);
    await waitFor(page, "the run to start", started, 10000);
    check(true, "the first touch starts the run");
    if (process.env.WORDRUN_SCREENSHOTS) {
      await page.waitForTimeout(700);
      await page.screenshot({ path: path.join(process.env.WORDRUN_SCREENSHOTS, "web-run.png") });
    }
    await drag(touch, [middle, { x: phone.width * 0.9, y: middle.y }], { stepMs: 20 });
    const right = await waitFor(page, "a steer to the right", (probe) => probe.steer > 0.2 && probe);
    await drag(touch, [middle, { x: phone.width * 0.1, y: middle.y }, { x: phone.width * 0.05, y: middle.y }], { stepMs: 20 });
    const left = await waitFor(page, "a steer to the left", (probe) => probe.steer < right.steer - 0.2 && probe);
    check(left.steer < right.steer, `drags steer the runner (side ${right.steer.toFixed(2)} after a drag right, ${left.steer.toFixed(2)} after one left)`);

    // --- hiding the page or taking its focus opens the pause panel, behind which the game stands still ---
    const ways = [
      ["hiding the page", () => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
        document.dispatchEvent(new Event("visibilitychange"));
      }, () => {
        delete document.hidden;
        delete document.visibilityState;
        document.dispatchEvent(new Event("visibilitychange"));
      }],
      ["the window losing the focus", () => window.dispatchEvent(new Event("blur")), () => {}],
    ];
    for (const [how, leave, back] of ways) {
      const pausesBefore = (await page.evaluate(() => window.wordrunTrace || [])).filter((l) => l.event === "pause").length;
      await page.evaluate(leave);
      await page.waitForTimeout(300);
      await page.evaluate(back);
      const paused = await waitFor(page, `the pause panel after ${how}`, (probe, trace) =>
        probe.paused && (probe.pauseButtons || []).some((b) => b.operation === "Resume") &&
        trace.filter((l) => l.event === "pause").length > pausesBefore && probe);
      await page.waitForTimeout(400);
      const still = await page.evaluate(() => window.wordrunProbe());
      check(still.gameTime === paused.gameTime, `${how} opens the pause panel and the game stands still behind it`);
      await tap(touch, paused.pauseButtons.find((b) => b.operation === "Resume").at);
      await waitFor(page, `the game to go on after Resume (${how})`, (probe) => !probe.paused && probe.gameTime > paused.gameTime);
      check(true, `Resume plays on after ${how}`);
    }

    // --- offline: the service worker kept every file, so with the server gone the page still plays ---
    await page.evaluate(() => navigator.serviceWorker.ready);
    server.close();
    server.closeAllConnections();
    await page.goto(base + "?build=puzzle&trace=1");
    await waitFor(page, "the puzzle with the server gone", (probe) => ready(probe) && probe);
    check(true, "a second visit plays with the network gone");
  } catch (e) {
    check(false, e.message);
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  check(errors.length === 0, `no error reached the console${errors.length ? ": " + errors.join(" | ") : ""}`);
  console.log(failures.length ? `browser test: ${failures.length} failed` : "browser test: all passed");
  process.exit(failures.length ? 1 : 0);
}

main();
