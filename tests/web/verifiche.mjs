// SPDX-License-Identifier: MIT
// The report of each check a browser scenario makes, in the form the shell
// (tests/verifiche.sh) and Python (tests/collaudo/verifiche.py) checks print
// too:
//   ok - WHAT [T s]
//   FAIL - WHAT: WHY [T s]     (": WHY" where there is one)
//   all checks passed          at the end, when none failed
// T is the seconds since the scenario started.
const inizio = performance.now();
let guasti = 0;

// A line of the report, stamped with the seconds since the start.
function riga(testa, messaggio) {
   console.log(`${testa} - ${messaggio} [${((performance.now() - inizio) / 1000).toFixed(1)}s]`);
}

// A check that held.
export function ok(cosa) {
   riga('ok', cosa);
}

// A check that failed, and why where that is known.
export function male(cosa, perche = '') {
   riga('FAIL', perche ? `${cosa}: ${perche}` : cosa);
   guasti++;
}

// `condizione` as a check that held or failed; `dettaglio` is shown after
// what held, and as why it failed. Returns the condition.
export function controlla(condizione, cosa, dettaglio = '') {
   if (condizione) ok(dettaglio ? `${cosa} (${dettaglio})` : cosa);
   else male(cosa, dettaglio);
   return Boolean(condizione);
}

// The end of the report: the exit status of the scenario.
export function fine() {
   if (guasti) return 1;
   console.log('all checks passed');
   return 0;
}
