// web_profile - where the web build's main thread spends a frame, for looking by hand: the page as
// bench/web_frame.mjs opens it (headless chromium as a phone, each mode idle on its first screen), with
// - the WebGL calls a frame, by name (each call of the page's WebGL 2 context counted in the page);
// - a sampling profile of the main thread (DevTools protocol profiler), self time per frame by kind
//   (the game's wasm, the JS glue around it, the browser's own work) and the dearest functions;
// - the main thread's CPU time a frame by phase (a trace): the game's frame, the browser's commit;
// - optionally a screenshot of the canvas (SHOT_DIR/BUILD.png) to compare pixels before and after.
//
// usage: node bench/web_profile.mjs SITE_DIR [SECONDS] [SHOT_DIR]   (playwright-core from tests/web)
//        WEB_PROFILE_TRACE_ONLY=1 for the phases alone; WEB_PROFILE_BUILDS=home,puzzle for other builds. The wasm functions have names in a build linked
//        with --profiling-funcs (cmake --preset web-site -B build/web-prof -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";
import { serveSite } from "../tests/web/static-server.mjs";
import { launchPhone, phone } from "./phone_chromium.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, "../build/web-site/site"));
const seconds = Number(process.argv[3] || 4);
const builds = (process.env.WEB_PROFILE_BUILDS || "puzzle,run").split(",");
const shots = process.argv[4] ? path.resolve(process.argv[4]) : null;
const { chromium } = createRequire(path.join(here, "../tests/web/package.json"))("playwright-core");

// Counts every call of a WebGL 2 context's methods, by name, in window.glCalls (while window.glCounting).
function countWebGlCalls() {
  window.glCalls = {};
  window.glCounting = false;
  const proto = WebGL2RenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const descriptor = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof descriptor.value !== "function" || name === "constructor") continue;
    const original = descriptor.value;
    proto[name] = function (...args) {
      if (window.glCounting) window.glCalls[name] = (window.glCalls[name] || 0) + 1;
      return original.apply(this, args);
    };
  }
}

function kindOf(frame) {
  const url = frame.url || "";
  if (url.endsWith(".wasm") || url.includes("wasm://")) return "wasm";
  if (url.endsWith("wordrun.js")) return "glue";
  if (frame.functionName === "(idle)") return "idle";
  if (frame.functionName === "(program)") return "browser";
  if (frame.functionName === "(garbage collector)") return "gc";
  if (url === "") return "native";
  return "other js";
}

async function profile(page, cdp, base, build, counting) {
  await page.goto(`${base}?build=${build}`);
  await page.waitForFunction((w) => document.getElementById("canvas").width === w, phone.width * phone.ratio,
                             { timeout: 60000 });
  await page.waitForTimeout(2000);
  await page.evaluate(() => {
    window.benchFrames = 0;
    const count = () => { ++window.benchFrames; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  if (counting) {
    await page.evaluate(() => { window.glCalls = {}; window.glCounting = true; window.benchFrames = 0; });
    await page.waitForTimeout(seconds * 1000);
    const { calls, frames } = await page.evaluate(() => {
      window.glCounting = false;
      return { calls: window.glCalls, frames: window.benchFrames };
    });
    const total = Object.values(calls).reduce((a, b) => a + b, 0);
    console.log(`== ${build}: ${(total / frames).toFixed(1)} WebGL calls a frame (${frames} frames)`);
    for (const [name, n] of Object.entries(calls).sort((a, b) => b[1] - a[1]).slice(0, 25))
      console.log(`  ${(n / frames).toFixed(1).padStart(8)}  ${name}`);
    if (shots) {
      fs.mkdirSync(shots, { recursive: true });
      await page.locator("#canvas").screenshot({ path: path.join(shots, `${build}.png`) });
    }
    return;
  }
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.setSamplingInterval", { interval: 100 });
  const framesBefore = await page.evaluate(() => window.benchFrames);
  await cdp.send("Profiler.start");
  await page.waitForTimeout(seconds * 1000);
  const { profile: p } = await cdp.send("Profiler.stop");
  const frames = (await page.evaluate(() => window.benchFrames)) - framesBefore;
  const byId = new Map(p.nodes.map((n) => [n.id, n]));
  const self = new Map();
  for (let i = 0; i < p.samples.length; ++i) self.set(p.samples[i], (self.get(p.samples[i]) || 0) + p.timeDeltas[i]);
  const kinds = {}, functions = {};
  for (const [id, us] of self) {
    const frame = byId.get(id).callFrame;
    const kind = kindOf(frame);
    kinds[kind] = (kinds[kind] || 0) + us;
    const name = `${kind}: ${frame.functionName || "(anonymous)"}`;
    functions[name] = (functions[name] || 0) + us;
  }
  // Inclusive time of the game's own functions (each counted once a sample, however deep it recurses).
  const parent = new Map();
  for (const n of p.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const inclusive = {};
  for (const [id, us] of self) {
    const seen = new Set();
    for (let at = id; at !== undefined; at = parent.get(at)) {
      const frame = byId.get(at).callFrame;
      if (kindOf(frame) !== "wasm" || seen.has(frame.functionName)) continue;
      seen.add(frame.functionName);
      inclusive[frame.functionName] = (inclusive[frame.functionName] || 0) + us;
    }
  }
  const perFrame = (us) => (us / 1000 / frames).toFixed(3);
  const busy = Object.entries(kinds).filter(([k]) => k !== "idle").reduce((a, [, b]) => a + b, 0);
  console.log(`== ${build}: ${frames} frames; busy ${perFrame(busy)} ms a frame (sampled, self time)`);
  for (const [kind, us] of Object.entries(kinds).sort((a, b) => b[1] - a[1])) console.log(`  ${perFrame(us).padStart(8)}  ${kind}`);
  for (const [name, us] of Object.entries(functions).sort((a, b) => b[1] - a[1]).slice(0, 30))
    if (!name.startsWith("idle")) console.log(`  ${perFrame(us).padStart(8)}  ${name.slice(0, 110)}`);
  console.log(`  inclusive, the game's functions:`);
  for (const [name, us] of Object.entries(inclusive).sort((a, b) => b[1] - a[1]).slice(0, 30))
    console.log(`  ${perFrame(us).padStart(8)}  ${name.slice(0, 110)}`);
}

// The main thread's CPU time a frame by phase, from a trace: the page's frame callbacks (the game's
// frame), the compositor commit (where software compositing reads the canvas back), timers, the rest.
async function trace(page, cdp, base, build) {
  await page.goto(`${base}?build=${build}`);
  await page.waitForFunction((w) => document.getElementById("canvas").width === w, phone.width * phone.ratio,
                             { timeout: 60000 });
  await page.waitForTimeout(2000);
  const events = [];
  const collect = (e) => events.push(...e.value);
  cdp.on("Tracing.dataCollected", collect);
  const complete = new Promise((resolve) => cdp.once("Tracing.tracingComplete", resolve));
  await cdp.send("Tracing.start", { transferMode: "ReportEvents",
                                    traceConfig: { includedCategories: ["toplevel", "devtools.timeline", "disabled-by-default-devtools.timeline", "blink", "cc", "gpu"] } });
  await page.waitForTimeout(seconds * 1000);
  await cdp.send("Tracing.end");
  await complete;
  cdp.off("Tracing.dataCollected", collect);
  const threads = new Set(events.filter((e) => e.ph === "M" && e.name === "thread_name" && e.args.name === "CrRendererMain")
                                .map((e) => `${e.pid}:${e.tid}`));
  const main = events.filter((e) => e.ph === "X" && threads.has(`${e.pid}:${e.tid}`));
  const sum = (name) => main.filter((e) => e.name === name).reduce((a, e) => a + (e.tdur || 0), 0);
  const frames = main.filter((e) => e.name === "FireAnimationFrame").length;
  const perFrame = (us) => (us / 1000 / frames).toFixed(3).padStart(8);
  const tasks = sum("ThreadControllerImpl::RunTask"), callbacks = sum("FireAnimationFrame"), commit = sum("Commit");
  const readback = sum("GLES2::ReadPixels"), timers = sum("TimerFire");
  console.log(`== ${build}: main thread CPU a frame by phase (trace, ${frames} frames)`);
  console.log(`  ${perFrame(tasks)}  all tasks`);
  console.log(`  ${perFrame(callbacks)}  frame callbacks (the game's frame and its WebGL calls)`);
  console.log(`  ${perFrame(commit)}  compositor commit (of it ${perFrame(readback).trim()} reading the canvas back)`);
  console.log(`  ${perFrame(timers)}  timers (the audio library's scheduling)`);
  console.log(`  ${perFrame(tasks - callbacks - commit - timers)}  the rest`);
}

async function main() {
  const server = await serveSite(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), "wordrun-profile-chromium-"));
  const context = await launchPhone(chromium, profileDir);
  try {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    for (const build of builds) await trace(page, cdp, base, build);
    if (process.env.WEB_PROFILE_TRACE_ONLY) return;
    for (const build of builds) await profile(page, cdp, base, build, false);
    await page.addInitScript(countWebGlCalls);
    for (const build of builds) await profile(page, cdp, base, build, true);
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profileDir, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
