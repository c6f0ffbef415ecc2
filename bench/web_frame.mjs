// web_frame - CPU time per frame of the web build in Debian's headless chromium, as a phone (390x844,
// pixel ratio 2, software WebGL), for the puzzle and the run, each left idle on its first screen.
// Prints "name value" lines for scripts/bench:
//   web_main_ms.BUILD   the page's main thread (the game's frame, WebGL calls, the browser's own work)
//   web_all_ms.BUILD    every chromium process of the run (also the GPU process that rasterises)
// or one "skipped REASON" line.
//
// usage: node bench/web_frame.mjs SITE_DIR [SECONDS]   (playwright-core from tests/web/node_modules)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";
import { serveSite } from "../tests/web/static-server.mjs";
import { chromiumPath, launchPhone, phone } from "./phone_chromium.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, "../build/web-site/site"));
const seconds = Number(process.argv[3] || 5);

function skip(reason) {
  console.log(`skipped ${reason}`);
  process.exit(0);
}

if (!fs.existsSync(path.join(site, "wordrun.wasm"))) skip(`no web build in ${site} (scripts/web build makes it)`);
if (!fs.existsSync(chromiumPath)) skip(`no chromium at ${chromiumPath} (scripts/setup installs it)`);
let chromium;
try {
  ({ chromium } = createRequire(path.join(here, "../tests/web/package.json"))("playwright-core"));
} catch {
  skip("no playwright-core in tests/web/node_modules (scripts/web test installs it)");
}

// User + system CPU seconds of every process whose command line names `marker` (the run's profile folder).
function processSeconds(marker) {
  const tick = 100;  // USER_HZ on Linux
  let total = 0;
  for (const pid of fs.readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, "utf8").includes(marker)) continue;
      const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      total += (Number(fields[11]) + Number(fields[12])) / tick;  // utime and stime
    } catch {
      // the process ended meanwhile
    }
  }
  return total;
}

async function measure(context, page, cdp, marker, base, build) {
  await page.goto(`${base}?build=${build}`);
  await page.waitForFunction((w) => document.getElementById("canvas").width === w, phone.width * phone.ratio,
                             { timeout: 60000 });
  await page.waitForTimeout(2000);  // past loading and the first frames' shader builds
  await page.evaluate(() => {
    window.benchFrames = 0;
    const count = () => { ++window.benchFrames; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  const metric = async (name) => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === name).value;
  const framesBefore = await page.evaluate(() => window.benchFrames);
  const mainBefore = await metric("TaskDuration");
  const allBefore = processSeconds(marker);
  await page.waitForTimeout(seconds * 1000);
  const frames = (await page.evaluate(() => window.benchFrames)) - framesBefore;
  const main = (await metric("TaskDuration")) - mainBefore;
  const all = processSeconds(marker) - allBefore;
  if (frames < 10) skip(`the ${build} page drew only ${frames} frames in ${seconds} s`);
  console.log(`web_main_ms.${build} ${(main * 1000 / frames).toFixed(2)}`);
  console.log(`web_all_ms.${build} ${(all * 1000 / frames).toFixed(2)}`);
  console.log(`web_fps.${build} ${(frames / seconds).toFixed(1)}`);
}

async function main() {
  const server = await serveSite(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "wordrun-bench-chromium-"));
  const context = await launchPhone(chromium, profile);
  try {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
    for (const build of ["puzzle", "run"]) await measure(context, page, cdp, profile, base, build);
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.log(`skipped the measurement failed: ${String(error.message || error).split("\n")[0]}`);
  process.exit(0);
});
