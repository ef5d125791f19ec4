-- Once, on a database whose operators hold one security-class flag each for
-- instructions and procedures: room for the three classes. The flags there
-- keep their values; the classes after them read as "0".
ALTER TABLE users
    MODIFY insec VARCHAR(3) NOT NULL DEFAULT '0',
    MODIFY opsec VARCHAR(3) NOT NULL DEFAULT '0';
