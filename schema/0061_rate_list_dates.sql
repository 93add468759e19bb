/*
 * The date of the central bank's list a rate was downloaded from.
 */

/* ------------------------------------------------------------------ tables */

/*
 * LISTETARIHI is the date the bank's daily list bears (its Tarih). A rate
 * stored under a day may come from the previous working day's list (the
 * bank publishes at 15:30 and not at weekends), so the two dates differ. A
 * download compares the list's date with the lists the day's rates came
 * from and never lets an older list replace them; a rate later corrected by
 * hand keeps the date of the list it replaced, so an older list does not
 * overwrite the correction either. Rates only typed or copied have none.
 */
ALTER TABLE KUR_HAREKET ADD LISTETARIHI DATE;

COMMIT;
