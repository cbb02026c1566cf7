// The locks every tab of the site shares, built into turfdash.js after page_storage.js: the
// records' lock (page_record_lock.js) and the hold on the saved game (page_saved_game.js). They
// are the browser's Web Locks, which it lets go of when a tab closes or crashes. A browser
// without them gets a lock of the page's own: a lease in the records' database, taken in one
// transaction, whose holder says it lives while it holds it; another tab takes it over once it
// has seen its holder silent a while. A store made under it checks, in its own transaction,
// that the lease is still this tab's, and a store under a lease another tab took fails.
TurfDashPage.addPart(function() {
  'use strict';

  const page = TurfDashPage;
  const LEASE_RENEWAL_MS = 500;
  const LEASE_LEFT_MS = 3000;
  const LEASE_RETRY_MS = 100;
  const LOCK_LOST = 'another tab took the records over meanwhile';

  // `take(patience)`: true once held, false when another tab kept it for `patience` ms (0: only if
  // free now); it throws where the browser gives the page no locks at all.
  function webLock(name) {
    let release = null;
    return {
      get held() {
        return release !== null;
      },
      // How long it takes to tell a lock another tab holds from one left by a tab that is gone.
      tellGoneMs: 0,
      take(patience) {
        const abort = new AbortController();
        const timer = patience > 0 ? setTimeout(() => abort.abort(), patience) : null;
        return new Promise((resolve, reject) => {
          navigator.locks
              .request(
                  name, patience > 0 ? { signal: abort.signal } : { ifAvailable: true },
                  (lock) => {
                    clearTimeout(timer);
                    if (lock === null) {
                      resolve(false);
                      return undefined;
                    }
                    resolve(true);
                    return new Promise((done) => { release = done; });
                  })
              .catch((error) => {
                clearTimeout(timer);
                release = null;
                if (error && error.name === 'AbortError')
                  resolve(false);
                else
                  reject(error);
              });
        });
      },
      check() {
        return Promise.resolve(release !== null);
      },
      release() {
        if (release) release();
        release = null;
      },
      confirm: null
    };
  }

  const tab = Math.random().toString(36).slice(2) + Date.now().toString(36);
  // A tab that holds a lease says it lives by a count it moves on in the site's local settings,
  // which every tab reads and none waits for (the lease itself is only touched as it is taken and
  // let go, so that no tab keeps the database busy meanwhile).
  const ALIVE = 'turfdash-alive-';
  let liveLeases = 0;
  let lifeTimer = null;
  let lifeCount = 0;

  function showLife(holding) {
    liveLeases += holding ? 1 : -1;
    if (liveLeases > 0 && lifeTimer === null) {
      lifeTimer =
          setInterval(() => page.storeSetting('localStorage', ALIVE + tab, String(++lifeCount)), LEASE_RENEWAL_MS);
    } else if (liveLeases === 0) {
      clearInterval(lifeTimer);
      lifeTimer = null;
      page.storeSetting('localStorage', ALIVE + tab, null);
    }
  }

  function leaseLock(name) {
    const key = page.OWN_KEY + 'lock ' + name;
    let held = false;
    let seen = null;

    // One look at the lease, changed as `decide` says: the lease to put, null to remove it, or
    // undefined to leave it. Returns what was decided.
    async function withLease(decide) {
      const db = await page.openDatabase();
      const transaction = db.transaction(['FILE_DATA'], 'readwrite');
      const done = page.transactionDone(transaction);
      const store = transaction.objectStore('FILE_DATA');
      let decided;
      store.get(key).onsuccess = (event) => {
        decided = decide(event.target.result);
        if (decided === null)
          store.delete(key);
        else if (decided !== undefined)
          store.put(decided, key);
      };
      await done;
      return decided;
    }

    // Whether the lease's holder has stopped saying it lives, as this tab has watched it a while.
    function left(lease) {
      const now = performance.now();
      const life = page.storedSetting('localStorage', ALIVE + lease.holder);
      if (!seen || seen.holder !== lease.holder || seen.life !== life) {
        seen = { holder: lease.holder, life, since: now };
        return false;
      }
      return now - seen.since >= LEASE_LEFT_MS;
    }

    const ours = (lease) => lease !== undefined && lease !== null && lease.holder === tab;

    return {
      get held() {
        return held;
      },
      tellGoneMs: LEASE_LEFT_MS + LEASE_RETRY_MS,
      async take(patience) {
        const start = performance.now();
        for (;;) {
          let gone = null;
          const taken = await withLease((lease) => {
            if (lease && !ours(lease) && !left(lease)) return undefined;
            if (lease && !ours(lease)) gone = lease.holder;
            return { holder: tab };
          });
          // A tab gone for good leaves its word that it lived behind: it goes too.
          if (gone !== null) page.storeSetting('localStorage', ALIVE + gone, null);
          if (taken) {
            if (!held) showLife(true);
            held = true;
            return true;
          }
          if (performance.now() - start >= patience) return false;
          await new Promise((resolve) => setTimeout(resolve, LEASE_RETRY_MS));
        }
      },
      // Whether the lease is still this tab's: another may have taken it from a tab it thought gone.
      async check() {
        if (!held) return false;
        let still = false;
        await withLease((lease) => {
          still = ours(lease);
          return undefined;
        });
        if (!still) {
          held = false;
          showLife(false);
        }
        return held;
      },
      // Let go of in one request, committed at once: a tab that stops right after (or whose clock
      // stands still) leaves no transaction open that keeps the other tabs waiting.
      release() {
        if (!held) return;
        held = false;
        showLife(false);
        page.openDatabase()
            .then((db) => {
              const transaction = db.transaction(['FILE_DATA'], 'readwrite');
              transaction.objectStore('FILE_DATA').delete(key);
              if (transaction.commit) transaction.commit();
            })
            .catch(() => {});
      },
      confirm(transaction, store) {
        store.get(key).onsuccess = (event) => {
          if (ours(event.target.result)) return;
          transaction.lockLost = Object.assign(new Error(LOCK_LOST), { name: 'LockLost' });
          transaction.abort();
        };
      }
    };
  }

  const leases = [];
  // A tab that goes lets go of its leases, where the browser gives it the time.
  window.addEventListener('pagehide', () => {
    for (const lease of leases) lease.release();
  });

  function sharedLock(name) {
    if (navigator.locks) return webLock(name);
    const lease = leaseLock(name);
    leases.push(lease);
    return lease;
  }

  return { sharedLock };
});
