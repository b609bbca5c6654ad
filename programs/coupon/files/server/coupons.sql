-- Tables of the coupon scripts. Load once into the coupons database, for
-- example: mysql -u USER -p DATABASE < coupons.sql
-- Texts are kept as the program sends them (Windows-1252, which MySQL calls latin1).

CREATE TABLE IF NOT EXISTS coupons (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT,
  code VARCHAR(100) NOT NULL,
  name VARCHAR(255) NOT NULL,
  expired TINYINT(1) NOT NULL DEFAULT 0,
  expirytype VARCHAR(1) NOT NULL DEFAULT '',
  expirydays INT UNSIGNED NOT NULL DEFAULT 0,
  expirydate DATE NOT NULL,
  orderurl TEXT NOT NULL,
  comments TEXT NOT NULL,
  createdate DATE NOT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY coupons_code (code)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

-- One row per use of a code on the visitor form; goes with its coupon.
CREATE TABLE IF NOT EXISTS couponuses (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT,
  couponid INT UNSIGNED NOT NULL,
  code VARCHAR(100) NOT NULL,
  usedat DATETIME NOT NULL,
  clientip VARCHAR(45) NOT NULL,
  PRIMARY KEY (id),
  KEY couponuses_coupon (couponid),
  CONSTRAINT couponuses_coupon FOREIGN KEY (couponid) REFERENCES coupons (id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;
