// page_test.js -- the game's page in a real browser (Debian's Chromium, headless, driven
// through puppeteer-core): node page_test.js WEB_BUILD SOURCE_DIR
//
// Serves the built page on localhost and, in a browser profile of its own: watches the data
// package's loading bar, goes to the menu (F3, the developer key, skips the intro), checks
// that sound starts only with that first key, names a new player with an accented name at
// the play button, plays level 1's story and wins the level with F3; then reloads the page
// and checks that the player's file came back from the browser's storage byte for byte
// (name, stars, max_level) and that the game knows the player (play asks where to go on, no
// name asked). A second tab must say the game is already open; the canvas must keep the
// game's aspect in a window of another shape; level 5, a minigame, opens from the address;
// the menu's quit ends the game with a word from the page.
// Screenshots go to WEB_BUILD/shots/. No console error may appear in the whole run.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [build, source] = process.argv.slice(2).map((p) => path.resolve(p));
// Without the page built (make web) there is nothing to test: skipped, but never under CI.
if (!fs.existsSync(path.join(build, 'tolvanor.js'))) {
  console.log(`SKIP: no page built in ${build} (make web builds it)`);
  process.exit(process.env.CI === 'true' ? 1 : 77);
}
const puppeteer = require('puppeteer-core');
const shots = path.join(build, 'shots');
const USER_FOLDER = '/saves/Fennwright/Tolvanor-v-0-0-14/';
const PLAYER_NAME = 'Zoë';  // names are kept in capitals
// The player's file: 32-bit numbers, max_level the 13th, level 1's stars at byte 296, and
// last the name: its length, then its bytes (Latin-1 where it fits).
const MAX_LEVEL_AT = 48, STARS_OF_LEVEL1_AT = 296;
const SCREEN = {menu: 0, game: 12, map: 13, story: 18};
const POPUP = {none: 0, quit: 99, name: 105, play: 107, help: 102, difficulty: 777};

const consoleErrors = [];
let log = [];  // the game's lines on the console since the page was last opened

function fail(why) {
  throw new Error(why);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(what, test, seconds = 60, every = null) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    if (await test()) return;
    if (every) await every();
    await sleep(200);
  }
  const told = log.filter((l) => !/^(fps|pictures decoded) /.test(l));
  fail(`${what} did not happen within ${seconds} s; the game's last lines: ${told.slice(-12).join(' | ')}`);
}

const seen = (line) => log.filter((l) => l === line).length;
const lastPopup = () => [...log].reverse().find((l) => l.startsWith('popup ')) || 'popup 0';
const waitScreen = (id, times = 1, every = null) =>
  until(`screen ${id}`, () => seen(`screen ${id}`) >= times, 60, every);
const waitPopup = (id) => until(`popup ${id}`, () => lastPopup() === `popup ${id}`);

// The web build's serve script, on a free port of localhost.
function serve() {
  const server = spawn('python3', [path.join(source, 'web/serve.py'), build, '0'],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => {
      const url = /http:\/\/\S+/.exec(String(d));
      url ? resolve({server, url: url[0]}) : reject(new Error('the server said ' + d));
    });
    server.once('exit', (code) => reject(new Error('the server ended with ' + code)));
  });
}

const everything = [];  // every console line of the run, kept in shots/console.log

function watch(page, name) {
  page.on('framenavigated', (f) => f === page.mainFrame() && everything.push(`${name}: page ${f.url()}`));
  page.on('console', (m) => {
    everything.push(`${name} ${m.type()}: ${m.text()}`);
    if (m.type() === 'error') consoleErrors.push(`${name}: ${m.text()}`);
    if (name === 'game') log.push(m.text());
  });
  page.on('pageerror', (e) => consoleErrors.push(`${name}: ${e.message}`));
}

// Pixels of the game's logical picture to the page's pixels (the canvas is scaled to fit).
async function pagePoint(page, x, y) {
  return page.$eval('#canvas', (c, x, y) => {
    const r = c.getBoundingClientRect();
    return [r.left + x * r.width / c.width, r.top + y * r.height / c.height];
  }, x, y);
}

async function click(page, x, y) {
  const [px, py] = await pagePoint(page, x, y);
  await page.mouse.move(px, py);
  await sleep(300);
  await page.mouse.click(px, py);
}

async function tap(page, key) {
  await page.keyboard.down(key);
  await sleep(100);
  await page.keyboard.up(key);
}

// Typed as a keyboard that has each letter on a key of its own does it (a key that makes the
// character's text), as an accented letter comes from a French or Dutch keyboard.
async function type(page, text) {
  const cdp = await page.createCDPSession();
  for (const c of text) {
    await cdp.send('Input.dispatchKeyEvent', {type: 'keyDown', key: c, text: c, unmodifiedText: c});
    await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', key: c});
    await sleep(150);
  }
  await cdp.detach();
}

async function shot(page, name) {
  await page.screenshot({path: path.join(shots, name + '.png')});
}

// A file of the user folder as the browser keeps it in IndexedDB (emscripten's IDBFS: one
// database per mounted folder, the files by their paths), read by the page itself.
function storedFile(page, name) {
  return page.evaluate((key) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/saves');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(key);
      get.onsuccess = () => resolve(get.result ? Array.from(get.result.contents) : null);
      get.onerror = () => reject(get.error);
    };
  }), USER_FOLDER + name);
}

function readPlayer(bytes) {
  if (!bytes) fail('no players1.ppp in the browser\'s storage');
  const b = Buffer.from(bytes);
  let n = 0;
  while (n < 64 && b.readInt32LE(b.length - 4 - n) !== n) n++;
  return {
    name: b.subarray(b.length - n).toString('latin1'),
    maxLevel: b.readInt32LE(MAX_LEVEL_AT),
    starsOfLevel1: b.readInt32LE(STARS_OF_LEVEL1_AT),
  };
}

async function open(page, query) {
  log = [];
  await page.goto(`${page.baseUrl}?stats&developer${query}`);
}

const audioState = (page) =>
  page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);

// Goes to the menu: F3 skips the intro and the loading screen's wait for a click.
async function toMenu(page) {
  await waitScreen(-2);
  await waitScreen(SCREEN.menu, 1, () => tap(page, 'F3'));
  await sleep(2500);  // the buttons fade in
}

// A level's first visit shows its help, then the choice of difficulty: each closed by Esc.
async function closeLevelPopups(page) {
  await waitPopup(POPUP.help);
  await tap(page, 'Escape');
  await waitPopup(POPUP.difficulty);
  await tap(page, 'Escape');
  await waitPopup(POPUP.none);
}

async function firstVisit(page) {
  // The data package comes down slowly enough to see the bar move.
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 {offline: false, latency: 0, downloadThroughput: 8e6, uploadThroughput: 8e6});
  await open(page, '');
  await until('the loading bar filling', () =>
    page.$eval('#done', (d) => parseFloat(d.style.width) >= 30), 60);
  await shot(page, 'loading');
  await cdp.send('Network.emulateNetworkConditions',
                 {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});

  await waitScreen(-2);
  if (await audioState(page) !== 'suspended')
    fail(`sound runs before the first input: ${await audioState(page)}`);
  await toMenu(page);
  if (await audioState(page) !== 'running')
    fail(`sound did not start with the first key: ${await audioState(page)}`);
  await shot(page, 'menu');

  // No player yet: the play button asks for a name, then starts level 1 with its story.
  await click(page, 512, 464);
  await waitPopup(POPUP.name);
  await type(page, PLAYER_NAME);
  await tap(page, 'Enter');
  await waitPopup(POPUP.none);
  await click(page, 512, 464);
  await waitScreen(SCREEN.story);
  await waitScreen(SCREEN.game, 1, () => click(page, 1024 - 100, 768 - 40));
  await closeLevelPopups(page);
  await sleep(4000);  // the banner, the stones falling in
  for (const x of [380, 512, 640]) {
    await click(page, x, 300);
    await sleep(1200);
  }
  await shot(page, 'level');
  await tap(page, 'F3');
  await until('level 1 won', () => seen('level 1 won') === 1);
  await sleep(10000);  // the win's rows and stars
  await shot(page, 'won');
  await waitScreen(SCREEN.map, 1, () => click(page, 512, 384));
  await sleep(2000);  // the last save reaches the browser's storage
  return storedFile(page, 'players1.ppp');
}

async function secondTab(browser, url) {
  const tab = await browser.newPage();
  watch(tab, 'second tab');
  await tab.goto(url);
  await until('the second tab saying so', () =>
    tab.$eval('#message', (m) => m.textContent.includes('already open')), 20);
  if (await tab.$eval('#loading', (l) => l.style.display) !== 'none')
    fail('the second tab went on loading the game');
  await tab.close();
}

async function letterbox(page) {
  for (const [w, h] of [[1280, 720], [700, 900], [1024, 768]]) {
    await page.setViewport({width: w, height: h});
    await sleep(500);
    const r = await page.$eval('#canvas', (c) => {
      const b = c.getBoundingClientRect();
      return {w: b.width, h: b.height, left: b.left, top: b.top, cw: c.width, ch: c.height};
    });
    const fills = Math.abs(r.w - w) < 1.5 || Math.abs(r.h - h) < 1.5;
    const aspect = Math.abs(r.w / r.h - r.cw / r.ch) < 0.01;
    const centred = Math.abs(r.left * 2 + r.w - w) < 2 && Math.abs(r.top * 2 + r.h - h) < 2;
    if (!fills || !aspect || !centred)
      fail(`the canvas in a ${w}x${h} window: ${JSON.stringify(r)}`);
  }
}

async function main() {
  fs.mkdirSync(shots, {recursive: true});
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvanor-page-'));
  const {server, url} = await serve();
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    // The sandbox needs a user other than root.
    args: ['--no-sandbox'],
  });
  try {
    const page = await browser.newPage();
    page.baseUrl = url;
    watch(page, 'game');
    await page.setViewport({width: 1024, height: 768});
    // Headless Chromium lets sound start without a gesture, where players' browsers do not:
    // here too a new AudioContext starts suspended, and only the page can start it.
    await page.evaluateOnNewDocument(() => {
      const Browsers = window.AudioContext;
      window.AudioContext = class extends Browsers {
        constructor(options) {
          super(options);
          this.suspend();
        }
      };
    });

    const before = await firstVisit(page);
    const player = readPlayer(before);
    if (player.name !== PLAYER_NAME.toUpperCase() || player.starsOfLevel1 < 1 || player.maxLevel < 2)
      fail(`the stored player after the win: ${JSON.stringify(player)}`);
    await secondTab(browser, url);
    await letterbox(page);

    // A reload: the storage gives the player back, and the game knows her.
    await page.reload();
    log = [];
    await toMenu(page);
    const after = await storedFile(page, 'players1.ppp');
    if (Buffer.compare(Buffer.from(before), Buffer.from(after)) !== 0)
      fail('the player\'s file changed across the reload');
    // A player with progress is asked where to go on (a new one is asked for a name).
    await click(page, 512, 464);
    await waitPopup(POPUP.play);
    await waitScreen(SCREEN.map, 1, () => click(page, 512 + 180, 384 + 210));
    await sleep(2000);
    await shot(page, 'map-after-reload');

    await open(page, '&level=5');
    await waitScreen(SCREEN.game);
    await closeLevelPopups(page);
    await sleep(3000);
    await shot(page, 'minigame');

    // Quitting from the menu ends the game, and the page says so.
    await open(page, '');
    await toMenu(page);
    await click(page, 512, 700);
    await waitPopup(POPUP.quit);
    await click(page, 622, 580);
    await until('the page saying the game ended', () =>
      page.$eval('#message', (m) => m.textContent.includes('has ended')), 20);

    if (consoleErrors.length) fail('console errors:\n' + consoleErrors.join('\n'));
    console.log(`PASS: ${PLAYER_NAME} won level 1 (${player.starsOfLevel1} stars, max_level ` +
                `${player.maxLevel}) and came back after a reload; screenshots in ${shots}`);
  } finally {
    fs.writeFileSync(path.join(shots, 'console.log'), everything.join('\n') + '\n');
    await browser.close();
    server.kill();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((e) => {
  console.error('FAIL: ' + e.message);
  if (consoleErrors.length) console.error('console errors:\n' + consoleErrors.join('\n'));
  process.exit(1);
});
