// Writes src/edocs/data/para_birimleri.tsv: the e-invoice currency list,
// code and Turkish name, in the list's order. Run once with Node
// (`node scripts/edocs-currency-names.js`); the names are the locale data's
// Turkish names, except the few the program has always shown its own way.
const codes = `TRY USD EUR AFN ARS AWG AUD AZN AED BSD BHD THB PAB BBD BYR BZD BMD VEF BOB BRL BND BGN BIF CVE KYD GIP
DZD XOF XAF XPF DJF NIO CZK BAM CUC GMD DKK MKD STN XCD DOP VND SVC AMD ETB FKP MAD FJD PHP HUF GHS GNF UAH PYG HTG GYD
ZAR SSP INR ANG HKD IQD GBP IRR SEK CHF ISK JMD CAD QAR KES PGK LAK COP KMF CDF CRC HRK KWD KPW CUP MWK AOA MMK GEL ALL
HNL SLL LRD LYD SZL LSL LBP MGA MYR MUR MXN MXV EGP MDL MZN BOV NGN ERN NAD NPR BTN NOK PEN MRU UZS TOP PKR MOP BWP GTQ
KHR RON RWF MVR IDR RUB SHP XDR SCR RSD SGD SBD KGS SOS TJS LKR XSU SDG SRD SYP SAR CLP BDT WST TZS KZT TTD MNT TND TMT
UGX OMR CLF COU UYI UYU JOD VUV CHE CHW KRW YER JPY ILS TWD NZD CNY ZMW ZWL PLN`.split(/\s+/);
const own = { TRY: 'Türk Lirası', USD: 'Amerikan Doları', EUR: 'Euro', AFN: 'Afgan', PLN: 'Zloti' };
const names = new Intl.DisplayNames(['tr'], { type: 'currency' });
if (codes.length !== 166 || new Set(codes).size !== 166) throw new Error('the list must hold 166 distinct codes');
const lines = codes.map((c) => `${c}\t${own[c] ?? names.of(c)}`);
require('fs').writeFileSync(`${__dirname}/../src/edocs/data/para_birimleri.tsv`, lines.join('\n') + '\n');
