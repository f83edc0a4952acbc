// SPDX-License-Identifier: GPL-3.0-or-later
// Drives VS Code's workbench in chromium as a user does: keys and clicks,
// each step waiting for what it brings about (a quick input with the focus,
// an editor tab, a dialog), never for a fixed time.
import puppeteer from 'puppeteer-core';

const BOUND = 180000;  // only a real hang takes this long

export async function openWorkbench(url) {
  const browser = await puppeteer.launch({
    executablePath: process.env.QUILLVANE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--window-size=1400,1000'],
    defaultViewport: { width: 1400, height: 1000 },
  });
  const page = await browser.newPage();
  page.setDefaultTimeout(BOUND);
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await page.waitForSelector('.monaco-workbench .part.editor');
  await page.waitForSelector('.monaco-workbench .part.statusbar');
  return new Workbench(browser, page);
}

class Workbench {
  constructor(browser, page) {
    this.browser = browser;
    this.page = page;
  }

  async close() { await this.browser.close(); }

  // How many of the page's workers (the browser's extension host is one)
  // fetched a resource whose address holds `part`.
  async workersThatFetched(part) {
    let count = 0;
    for (const target of this.browser.targets()) {
      if (!target.url().startsWith('blob:')) continue;
      const session = await target.createCDPSession();
      try {
        const { result } = await session.send('Runtime.evaluate', {
          expression: `performance.getEntriesByType('resource').some((e) => e.name.includes(${JSON.stringify(part)}))`,
          returnByValue: true,
        });
        if (result.value === true) ++count;
      } finally {
        await session.detach();
      }
    }
    return count;
  }

  // Opens the quick input with `keys`, waits until its box has the focus,
  // types `text` and waits for a row whose label holds `row`, then Enter.
  // With `next`, the Enter opens another input titled so, which is left open.
  async quickInput(keys, text, row, next) {
    const { page } = this;
    const box = '.quick-input-widget .quick-input-box input';
    for (;;) {
      await this.press(keys);
      const focused = await page.waitForFunction((selector) => {
        const input = document.querySelector(selector);
        return input && input.offsetParent !== null && document.activeElement === input;
      }, { timeout: 10000 }, box).then(() => true, () => false);
      if (focused) break;  // the workbench may not have taken the keys yet: press again
    }
    await page.type(box, text);
    if (row !== undefined) {
      await page.waitForFunction((wanted) => [...document.querySelectorAll('.quick-input-widget .monaco-list-row')]
        .some((r) => r.offsetParent !== null && r.textContent.includes(wanted)), {}, row);
    }
    await page.keyboard.press('Enter');
    if (next !== undefined) {
      await page.waitForFunction((selector, title) => {
        const input = document.querySelector(selector);
        return document.activeElement === input && input.value === '' &&
          document.querySelector('.quick-input-widget .quick-input-title')?.textContent.includes(title);
      }, {}, box, next);
      return;
    }
    await page.waitForFunction((selector) => {
      const input = document.querySelector(selector);
      return !input || input.offsetParent === null;
    }, {}, box);
  }

  // Runs the command `title`, which asks in an input box titled `asks`,
  // and answers `text` there.
  async runCommandAnswering(title, asks, text) {
    await this.quickInput('F1', title, title, asks);
    const box = '.quick-input-widget .quick-input-box input';
    await this.page.type(box, text);
    await this.page.keyboard.press('Enter');
    await this.page.waitForFunction((selector) => document.querySelector(selector)?.offsetParent === null, {}, box);
  }

  // Presses a chord written as 'Control+Shift+P'.
  async press(chord) {
    const keys = chord.split('+');
    for (const key of keys) await this.page.keyboard.down(key);
    for (const key of keys.reverse()) await this.page.keyboard.up(key);
  }

  async openFile(name) {
    await this.quickInput('Control+P', name, name);
    await this.page.waitForFunction((wanted) => {
      const tab = document.querySelector('.part.editor .tab.active');
      return tab && tab.getAttribute('aria-label')?.startsWith(wanted) &&
        document.activeElement?.closest('.part.editor .monaco-editor');
    }, {}, name);
  }

  async runCommand(title) { await this.quickInput('F1', title, title); }

  // Puts the cursor at the start of `line` (1-based).
  async goToLine(line) {
    await this.quickInput('Control+G', String(line));
    await this.waitForCursor(line, 1);
  }

  async waitForCursor(line, column) {
    await this.page.waitForFunction((wanted) => [...document.querySelectorAll('.part.statusbar .statusbar-item')]
      .some((item) => item.textContent.trim().startsWith(wanted)), {}, `Ln ${line}, Col ${column}`);
  }

  // Selects from the start of line `first` to the start of line `last` + 1
  // (the lines with their line ends), or to the end of `last` with `withEnd` false.
  async selectLines(first, last, withEnd = true) {
    await this.goToLine(first);
    for (let n = first; n < last; ++n) await this.press('Shift+ArrowDown');
    await this.press(withEnd ? 'Shift+ArrowDown' : 'Shift+End');
  }

  async save() { await this.press('Control+S'); }

  async activeTabDirty() {
    return this.page.evaluate(() => document.querySelector('.part.editor .tab.active').classList.contains('dirty'));
  }

  // The text of the newest notification that holds `part`, once it shows.
  async notification(part) {
    const handle = await this.page.waitForFunction((wanted) => [...document.querySelectorAll('.notifications-toasts .notification-list-item-message')]
      .map((m) => m.textContent).find((t) => t.includes(wanted)), {}, part);
    return handle.jsonValue();
  }

  async clearNotifications() { await this.runCommand('Notifications: Clear All Notifications'); }

  async errorSquiggles() {
    return this.page.evaluate(() => document.querySelectorAll('.part.editor .monaco-editor .squiggly-error').length);
  }

  // The modal dialog's text, once it shows; `answer` clicks that button.
  async dialog() {
    const handle = await this.page.waitForFunction(() => {
      const box = document.querySelector('.monaco-dialog-box');
      return box && box.offsetParent !== null && box.textContent;
    });
    return handle.jsonValue();
  }

  async answerDialog(button) {
    const { page } = this;
    const buttons = await page.$$('.monaco-dialog-box .dialog-buttons a.monaco-button, .monaco-dialog-box .dialog-buttons .monaco-button');
    for (const b of buttons) {
      if ((await b.evaluate((e) => e.textContent.trim())) === button) {
        await b.click();
        await page.waitForFunction(() => !document.querySelector('.monaco-dialog-box'));
        return;
      }
    }
    throw new Error(`no button ${button} in the dialog`);
  }
}
