// The locks every tab of the site shares, built into turfdash.js after page_storage.js: the
// records' lock (page_record_lock.js) and the hold on the saved game (page_saved_game.js). They
// are the browser's Web Locks, which it lets go of when a tab closes or crashes. A browser
// without them gets a lock of the page's own: a lease in the records' database, which its holder
// renews while it lives and another tab takes over once it has seen it left unrenewed a while;
// a store made under it checks, in its own transaction, that the lease is still this tab's.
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
              .request(name, patience > 0 ? { signal: abort.signal } : { ifAvailable: true }, (lock) => {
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
      release() {
        if (release) release();
        release = null;
      },
      confirm: null
    };
  }

  const tab = Math.random().toString(36).slice(2) + Date.now().toString(36);

  function leaseLock(name) {
    const key = page.OWN_KEY + 'lock ' + name;
    let held = false;
    let renewals = 0;
    let timer = null;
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

    // Whether the lease's holder has left it unrenewed for a while, as this tab has watched it.
    function left(lease) {
      const now = performance.now();
      if (!seen || seen.holder !== lease.holder || seen.renewal !== lease.renewal) {
        seen = { holder: lease.holder, renewal: lease.renewal, since: now };
        return false;
      }
      return now - seen.since >= LEASE_LEFT_MS;
    }

    const renewed = () => ({ holder: tab, renewal: ++renewals });

    function stop() {
      clearInterval(timer);
      held = false;
    }

    return {
      get held() {
        return held;
      },
      tellGoneMs: LEASE_LEFT_MS + LEASE_RETRY_MS,
      async take(patience) {
        const start = performance.now();
        for (;;) {
          const taken = await withLease((lease) => (!lease || lease.holder === tab || left(lease) ? renewed() : undefined));
          if (taken) {
            held = true;
            timer = setInterval(() => {
              withLease((lease) => (lease && lease.holder === tab ? renewed() : undefined))
                  .then((kept) => kept || stop(), () => {});
            }, LEASE_RENEWAL_MS);
            return true;
          }
          if (performance.now() - start >= patience) return false;
          await new Promise((resolve) => setTimeout(resolve, LEASE_RETRY_MS));
        }
      },
      release() {
        if (!held) return;
        stop();
        withLease((lease) => (lease && lease.holder === tab ? null : undefined)).catch(() => {});
      },
      confirm(transaction, store) {
        store.get(key).onsuccess = (event) => {
          const lease = event.target.result;
          if (lease && lease.holder === tab) return;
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
