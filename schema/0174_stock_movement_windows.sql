/*
 * The stock card's movement page reads a stock's movements a window at a
 * time in the card's order (STOKKODU, TARIH, TIPI, INDEXNO): forwards down
 * STOK_HAREKET_IDX1 of 0121, backwards (the last rows, the rows before a
 * window) down the descending index here, so neither end of a long history
 * is sorted before its first rows show.
 */

CREATE DESCENDING INDEX STOK_HAREKET_IDX1_GERI ON STOK_HAREKET (STOKKODU, TARIH, TIPI, INDEXNO);

COMMIT;
