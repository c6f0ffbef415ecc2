// browser-test - the web build played in Debian's headless chromium as a phone (touch, 390x844, pixel
// ratio 2), through playwright-core. The page is opened with ?trace=1, which keeps the game's trace lines
// (window.wordrunTrace) and a probe of its tiles, words and buttons (window.wordrunProbe()).
//
// usage: node tests/web/browser-test.mjs SITE_DIR   (WORDRUN_SCREENSHOTS=DIR also saves two phone screenshots)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { serveSite } from "./static-server.mjs";
import { chromium } from "playwright-core";

const site = path.resolve(process.argv[2] || "build/web-site/site");
const phone = { width: 390, height: 844, ratio: 2 };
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

// One finger through CDP touch events. On the puzzle it moves at most kStepPixels at a time and waits for
// a frame of the page after each move, so the game sees every bend of the path (it links the tiles along
// the straight line between the finger's places of two frames); with `sweepMs` it sweeps each stretch of
// the path in six moves that far apart, as a quick swipe does.
const kStepPixels = 10;
const nextFrame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

async function press(finger, points, { sweepMs = 0 } = {}) {
  const at = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await finger.touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(points[0]) });
  if (!sweepMs) await nextFrame(finger.page);
  for (let i = 1; i < points.length; ++i) {
    const a = points[i - 1], b = points[i];
    const steps = sweepMs ? 6 : Math.max(1, Math.ceil(Math.hypot(b.x - a.x, b.y - a.y) / kStepPixels));
    for (let s = 1; s <= steps; ++s) {
      const t = s / steps;
      await finger.touch.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t }) });
      if (sweepMs) await new Promise((r) => setTimeout(r, sweepMs));
      else await nextFrame(finger.page);
    }
  }
}

async function lift(finger, { cancel = false } = {}) {
  await finger.touch.send("Input.dispatchTouchEvent", { type: cancel ? "touchCancel" : "touchEnd", touchPoints: [] });
}

async function drag(finger, points, { cancel = false, sweepMs = 0 } = {}) {
  await press(finger, points, { sweepMs });
  await lift(finger, { cancel });
}

async function tap(finger, p) { await drag(finger, [p]); }

// The finger's path through the tiles that spell `word` (each tile once), routed as the puzzle bot routes
// its finger: from tile centre to tile centre, straight where that keeps clear of every tile it must not
// pick, else the shortest way around those tiles over a lattice of page points, pulled straight again.
// A tile it must not pick is one not yet in the chain, or the one before the last (coming back onto it
// unties the last). So the path links the word on any layout of any level.
const kMarginShare = 0.5;  // the margin kept outside a tile's pick circle, as a share of its radius
const kWholeTile = 42;     // CSS pixels kept clear of a tile's centre where the whole tile picks
const kLattice = 6;        // CSS pixels between lattice points
function pathFor(puzzle, word) {
  const free = puzzle.tiles.map((t, i) => i);
  const chosen = [...word.toUpperCase()].map((letter) => {
    const k = free.findIndex((i) => puzzle.tiles[i].letter === letter);
    if (k < 0) throw new Error(`no tile ${letter} for ${word} (the tiles: ${puzzle.tiles.map((t) => t.letter).join("")})`);
    return free.splice(k, 1)[0];
  });
  const keepOut = (t) => (t.pick > 0 ? t.pick * (1 + kMarginShare) : kWholeTile);
  const distance = (p, a, b) => {
    const dx = b.x - a.x, dy = b.y - a.y;
    const t = Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy || 1)));
    return Math.hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
  };
  const path = [puzzle.tiles[chosen[0]].at];
  for (let i = 1; i < chosen.length; ++i) {
    const allowed = new Set(chosen.slice(0, i + 1));
    if (i >= 2) allowed.delete(chosen[i - 2]);
    const blocked = puzzle.tiles.filter((t, k) => !allowed.has(k));
    const clearAt = (p) => blocked.every((t) => Math.hypot(t.at.x - p.x, t.at.y - p.y) > keepOut(t));
    const clear = (a, b) => blocked.every((t) => distance(t.at, a, b) > keepOut(t));
    const a = puzzle.tiles[chosen[i - 1]].at, b = puzzle.tiles[chosen[i]].at;
    if (clear(a, b)) {
      path.push(b);
      continue;
    }
    const around = latticeWay(a, b, clearAt);
    if (!around) throw new Error(`no clear way from tile ${i} to tile ${i + 1} of ${word}`);
    // Pulled straight: from each corner, on to the furthest point of the way in clear sight.
    for (let from = a, k = 0; k < around.length;) {
      let j = around.length - 1;
      while (j > k && !clear(from, around[j])) --j;
      path.push(around[j]);
      from = around[j];
      k = j + 1;
    }
  }
  return path;
}

// The shortest way from `a` to `b` over lattice points where `clearAt` holds (8 neighbours each), ending
// on `b`; null when there is none.
function latticeWay(a, b, clearAt) {
  const columns = Math.ceil(phone.width / kLattice), rows = Math.ceil(phone.height / kLattice);
  const cellOf = (p) => Math.min(rows - 1, Math.max(0, Math.floor(p.y / kLattice))) * columns +
    Math.min(columns - 1, Math.max(0, Math.floor(p.x / kLattice)));
  const pointOf = (cell) => ({ x: (cell % columns + 0.5) * kLattice, y: (Math.floor(cell / columns) + 0.5) * kLattice });
  const start = cellOf(a), goal = cellOf(b);
  const from = new Int32Array(columns * rows).fill(-1);
  from[start] = start;
  for (const open = [start]; open.length > 0 && from[goal] < 0;) {
    const cell = open.shift(), c = cell % columns, r = Math.floor(cell / columns);
    for (let dr = -1; dr <= 1; ++dr) {
      for (let dc = -1; dc <= 1; ++dc) {
        const nc = c + dc, nr = r + dr, next = nr * columns + nc;
        if ((dc === 0 && dr === 0) || nc < 0 || nr < 0 || nc >= columns || nr >= rows || from[next] >= 0) continue;
        if (next !== goal && !clearAt(pointOf(next))) continue;
        from[next] = cell;
        open.push(next);
      }
    }
  }
  if (from[goal] < 0) return null;
  const way = [b];
  for (let cell = from[goal]; cell !== start; cell = from[cell]) way.unshift(pointOf(cell));
  return way;
}

// The letters the trace lines since `since` have tied into the chain (links, less the ones untied).
function chainSince(trace, since) {
  const chain = [];
  for (const line of trace.slice(since)) {
    if (line.event === "puzzle_link") chain.push(line.tile.charAt("CartoonFont_".length));
    else if (line.event === "puzzle_unlink") chain.pop();
  }
  return chain.join("");
}

// Links `word` with one finger and lifts it; fails the check when the chain spells anything else.
async function spell(finger, puzzle, word) {
  const since = (await finger.page.evaluate(() => (window.wordrunTrace || []).length));
  await press(finger, pathFor(puzzle, word));
  const chain = chainSince(await finger.page.evaluate(() => window.wordrunTrace || []), since);
  check(chain === word.toUpperCase(), `the finger links "${word.toUpperCase()}" (it linked "${chain}")`);
  await lift(finger);
}

const ready = (p) => p.puzzle && p.puzzle.tiles.length > 0 && p.puzzle.correct && p.puzzle.buttons.length === 0;
const resolved = (status) => (p, trace) => trace.some((l) => l.event === "puzzle_resolved" && l.status === status) &&
  p.puzzle && p.puzzle.buttons.length > 0 && p.puzzle.buttons;

async function main() {
  const server = await serveSite(site);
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
    // Every Web Audio buffer the page starts, noted before the page's own scripts run: the music is the
    // looping one, and it is heard when its context's clock moves.
    await context.addInitScript(() => {
      window.wordrunAudioStarts = [];
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...args) {
        window.wordrunAudioStarts.push({ node: this, loop: this.loop, seconds: this.buffer ? this.buffer.duration : 0 });
        return start.apply(this, args);
      };
    });
    const page = context.pages()[0] || await context.newPage();
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    page.on("pageerror", (e) => errors.push(e.message));
    let wordsArrived = 0;
    let musicArrived = 0;
    const bandsArrived = new Set();
    page.on("response", (r) => {
      if (r.url().includes("/words/") && r.ok()) ++wordsArrived;
      if (r.url().includes("/pictures/") && r.ok()) bandsArrived.add(path.basename(new URL(r.url()).pathname));
      if (r.url().includes("/music/") && r.ok()) ++musicArrived;
    });
    const lateBands = fs.readdirSync(path.join(site, "pictures"));
    const touch = await context.newCDPSession(page);
    const finger = { touch, page };

    // --- the puzzle ---
    await page.goto(base + "?build=puzzle&trace=1");
    let p = await waitFor(page, "the first level's tiles", (probe) => ready(probe) && probe);
    const size = await page.evaluate(() => { const c = document.getElementById("canvas"); return [c.width, c.height]; });
    check(size[0] === phone.width * phone.ratio && size[1] === phone.height * phone.ratio,
          `the canvas has ${phone.width * phone.ratio}x${phone.height * phone.ratio} pixels (it has ${size.join("x")})`);
    // Turning the phone and back: the canvas follows its box each time.
    const canvasIs = (w, h) => page.waitForFunction(([w, h]) => {
      const c = document.getElementById("canvas");
      return c.width === w && c.height === h;
    }, [w, h], { timeout: 5000 }).then(() => true, () => false);
    await page.setViewportSize({ width: phone.height, height: phone.width });
    check(await canvasIs(phone.height * phone.ratio, phone.width * phone.ratio), "the canvas follows the phone turned sideways");
    await page.setViewportSize({ width: phone.width, height: phone.height });
    check(await canvasIs(phone.width * phone.ratio, phone.height * phone.ratio), "the canvas follows the phone turned back");
    await page.waitForTimeout(300);
    p = await waitFor(page, "the first level's tiles after the turns", (probe) => ready(probe) && probe);
    const firstLevel = p.puzzle.level;

    // A touch cancelled mid-drag lets the chain go: no finger stays down and the level still takes a word.
    await drag(finger, pathFor(p.puzzle, p.puzzle.correct[0].slice(0, 2)), { cancel: true });
    await waitFor(page, "the cancelled finger to lift", (probe, trace) => probe.fingers === 0 && trace.some((l) => l.event === "puzzle_link"));
    await page.waitForTimeout(300);
    p = await waitFor(page, "the level after the cancel", (probe) => ready(probe) && probe);
    check(p.puzzle.level === firstLevel, "a cancelled drag neither wins nor loses the level");

    if (p.puzzle.incorrect && p.puzzle.incorrect.length > 0) {
      await spell(finger, p.puzzle, p.puzzle.incorrect[0]);
      const buttons = await waitFor(page, "the lose panel", resolved(0));
      const again = buttons.find((b) => b.operation === "RestartLevel");
      check(!!again, `the listed wrong word "${p.puzzle.incorrect[0]}" shows Try again`);
      await tap(finger, again.at);
      p = await waitFor(page, "the level again", (probe, trace) => ready(probe) &&
        trace.filter((l) => l.event === "puzzle_tiles_ready").length >= 2 && probe);
      check(p.puzzle.level === firstLevel, "Try again plays the same level");
    } else {
      check(false, "the first level lists a wrong word to make");
    }

    await spell(finger, p.puzzle, p.puzzle.correct[0]);
    const won = await waitFor(page, "the win panel", resolved(1));
    const next = won.find((b) => b.operation === "NextLevel");
    check(!!next, `the correct word "${p.puzzle.correct[0]}" shows Next`);
    await tap(finger, next.at);
    p = await waitFor(page, "the next level", (probe) => ready(probe) && probe.puzzle.level === firstLevel + 1 && probe);
    check(true, `Next plays level ${firstLevel + 1}`);
    await page.reload();
    p = await waitFor(page, "the level after a reload", (probe) => ready(probe) && probe);
    check(wordsArrived > 100, `the spoken words arrive after the first frame (${wordsArrived} files)`);
    check(lateBands.length > 0 && lateBands.every((band) => bandsArrived.has(band)),
          `the picture bands left out of the first download arrive after it (${[...bandsArrived].join(", ")} of ${lateBands.join(", ")})`);
    await waitFor(page, "the music to start", (probe, trace) => trace.some((l) => l.event === "music") && probe);
    check(musicArrived >= 1, `the music file arrives after the first frame (${musicArrived} responses over both visits)`);
    const heard = await page.evaluate(async () => {
      const music = window.wordrunAudioStarts.find((s) => s.loop);
      if (!music) return { seconds: 0, state: "no looping buffer was started", moved: 0 };
      const context = music.node.context, before = context.currentTime;
      await new Promise((r) => setTimeout(r, 300));
      return { seconds: music.seconds, state: context.state, moved: context.currentTime - before };
    });
    check(heard.seconds > 10 && heard.state === "running" && heard.moved > 0.1,
          `the page plays the music: a ${heard.seconds.toFixed(1)} s buffer looping, its audio ${heard.state}, ` +
          `${heard.moved.toFixed(2)} s on in 0.3 s`);
    check(p.puzzle.level === firstLevel + 1, `a reload keeps level ${firstLevel + 1} (it shows ${p.puzzle.level})`);
    if (process.env.WORDRUN_SCREENSHOTS) {
      const word = p.puzzle.correct[0];
      await press(finger, pathFor(p.puzzle, word.slice(0, Math.max(2, word.length - 1))));
      await page.waitForTimeout(200);
      await page.screenshot({ path: path.join(process.env.WORDRUN_SCREENSHOTS, "web-puzzle.png") });
      await lift(finger, { cancel: true });
    }

    // --- the run, from its first level: a fresh save ---
    await page.evaluate(() => window.localStorage.clear());
    await page.goto(base + "?build=run&trace=1");
    const before = await waitFor(page, "the run's runner", (probe) => probe.runner && probe.steer !== undefined && probe);
    const started = (probe, trace) => trace.some((l) => l.event === "run_started");
    await page.waitForTimeout(500);
    check(!started(before, await page.evaluate(() => window.wordrunTrace || [])), "the run waits for the first touch");
    const middle = { x: phone.width / 2, y: phone.height * 0.7 };
    await tap(finger, middle);
    await waitFor(page, "the run to start", started, 10000);
    check(true, "the first touch starts the run");
    if (process.env.WORDRUN_SCREENSHOTS) {
      await page.waitForTimeout(700);
      await page.screenshot({ path: path.join(process.env.WORDRUN_SCREENSHOTS, "web-run.png") });
    }
    await drag(finger, [middle, { x: phone.width * 0.9, y: middle.y }], { sweepMs: 20 });
    const right = await waitFor(page, "a steer to the right", (probe) => probe.steer > 0.2 && probe);
    await drag(finger, [middle, { x: phone.width * 0.1, y: middle.y }, { x: phone.width * 0.05, y: middle.y }], { sweepMs: 20 });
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
      await tap(finger, paused.pauseButtons.find((b) => b.operation === "Resume").at);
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
