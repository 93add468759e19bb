/*
 * A server keeps a firm database open for a while after its last user
 * leaves. Without it a workstation that logs in just as the last one logs
 * out meets a database the engine is shutting down; the 3.0 server has
 * crashed there (an attachment released twice while the Turkish collation
 * was being built). The setting lives in the database, so every firm made
 * from the template, and every firm upgraded, has it. Programs that open a
 * file with the embedded engine ask not to linger (the driver does).
 */

ALTER DATABASE SET LINGER TO 60;
