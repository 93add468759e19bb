/*
 * The integrator's web-service settings on its row of EFATURA_ARSIV_TANIMLAR:
 * the three namespaces of its service description, the host name and the
 * product phrase sent in the request header, and how long a call waits to
 * connect and for the answer (seconds). An empty value means the program's
 * default, so rows written before these columns keep working.
 */
ALTER TABLE EFATURA_ARSIV_TANIMLAR ADD SOAP_SERVIS_NS VARCHAR(200) DEFAULT 'http://schemas.i2i.com/ei/wsdl';
ALTER TABLE EFATURA_ARSIV_TANIMLAR ADD SOAP_ORTAK_NS VARCHAR(200) DEFAULT 'http://schemas.i2i.com/ei/common';
ALTER TABLE EFATURA_ARSIV_TANIMLAR ADD SOAP_GIB_NS VARCHAR(200) DEFAULT 'http://gib.gov.tr/vedop3/eFatura';
ALTER TABLE EFATURA_ARSIV_TANIMLAR ADD SOAP_HOSTNAME VARCHAR(200) DEFAULT 'darvo.com.tr';
ALTER TABLE EFATURA_ARSIV_TANIMLAR ADD SOAP_URUN_IFADESI VARCHAR(100) DEFAULT 'DARVO Ticari';
ALTER TABLE EFATURA_ARSIV_TANIMLAR ADD SOAP_BAGLANTI_SURESI INTEGER DEFAULT 15;
ALTER TABLE EFATURA_ARSIV_TANIMLAR ADD SOAP_CEVAP_SURESI INTEGER DEFAULT 60;
