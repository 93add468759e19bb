/*
 * STOK.FIYAT: the price a card was carried into this year at, as the
 * year-end transfer sets it on the cards it makes (the price of the card's
 * opening movement); restaurant menus and the next transfer read it. Empty
 * on a card made any other way. An exact decimal as the card's other prices.
 */

ALTER TABLE STOK ADD FIYAT NUMERIC(18, 6);
