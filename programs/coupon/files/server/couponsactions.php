<?php
// The coupon manager's script: answers the numbered actions of the program
// (which must carry the shared key of coupsettings.php) and the codes that
// visitors enter on the coupon form.

ini_set('display_errors', '0');
require __DIR__ . '/coupsettings.php';

const KEY_HEADER = 'HTTP_X_COUPON_KEY';

function reply($text, $status = 200)
{
    http_response_code($status);
    header('Content-Type: text/plain; charset=windows-1252');
    header('Cache-Control: no-store');
    echo $text;
    exit;
}

function field($name)
{
    return isset($_POST[$name]) && is_string($_POST[$name]) ? $_POST[$name] : '';
}

function quoted($value)
{
    return '"' . str_replace('"', '""', (string)$value) . '"';
}

// Records of the program's list format: quoted fields, "," between them, "^" after each.
function record_list($rows)
{
    $text = '';
    foreach ($rows as $row) {
        $text .= implode(',', array_map('quoted', $row)) . '^';
    }
    return $text . 'OK';
}

function key_matches()
{
    global $actionkey;
    $sent = isset($_SERVER[KEY_HEADER]) ? $_SERVER[KEY_HEADER] : '';
    return isset($actionkey) && is_string($actionkey) && $actionkey !== ''
        && hash_equals($actionkey, $sent);
}

function connect()
{
    global $hostname, $database, $username, $password;
    mysqli_report(MYSQLI_REPORT_ERROR | MYSQLI_REPORT_STRICT);
    $db = new mysqli($hostname, $username, $password, $database);
    $db->set_charset('latin1');
    // A value too long for its column is an error, never cut short, whatever the server's mode.
    $db->query("SET SESSION sql_mode = 'STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION'");
    return $db;
}

function run($db, $sql, $types = '', $values = array())
{
    $statement = $db->prepare($sql);
    if ($types !== '') {
        $statement->bind_param($types, ...$values);
    }
    $statement->execute();
    return $statement;
}

function rows($db, $sql, $types = '', $values = array())
{
    $result = run($db, $sql, $types, $values)->get_result();
    return $result->fetch_all(MYSQLI_NUM);
}

function valid_date($text)
{
    return preg_match('/^(\d{4})-(\d{1,2})-(\d{1,2})$/', $text, $part) === 1
        && checkdate((int)$part[2], (int)$part[3], (int)$part[1]);
}

// The coupon fields of an add or an edit, or null when one is not in its form.
function coupon_values()
{
    $values = array(
        'code' => field('coupcode'),
        'name' => field('coupname'),
        'expired' => field('coupexpired'),
        'type' => field('coupexpirtype'),
        'days' => field('coupexpirdays'),
        'date' => field('coupexpirdate'),
        'url' => field('couponorderurl'),
        'comments' => field('couponcomments'),
        'created' => field('coupcreatedate'),
    );
    $ok = $values['code'] !== '' && in_array($values['expired'], array('0', '1'), true)
        && in_array($values['type'], array('', '1', '2', '3'), true)
        && preg_match('/^\d{1,10}$/', $values['days']) === 1
        && (int)$values['days'] <= 4294967295
        && valid_date($values['date']) && valid_date($values['created']);
    return $ok ? $values : null;
}

// Runs an insert or update of a coupon; a code that another coupon has is refused.
function save_coupon($db, $sql, $types, $values)
{
    try {
        run($db, $sql, $types, $values);
    } catch (mysqli_sql_exception $e) {
        if ($e->getCode() === 1062) {
            return 'EXIST RECORD';
        }
        throw $e;
    }
    return 'OK';
}

function add_coupon($db)
{
    $c = coupon_values();
    if ($c === null) {
        return 'BAD';
    }
    return save_coupon($db, 'INSERT INTO coupons (code, name, expired, expirytype, expirydays,'
        . ' expirydate, orderurl, comments, createdate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)',
        'ssisissss', array($c['code'], $c['name'], (int)$c['expired'], $c['type'],
            (int)$c['days'], $c['date'], $c['url'], $c['comments'], $c['created']));
}

// The creation date stays the one of the first save.
function edit_coupon($db)
{
    $c = coupon_values();
    $id = field('coupid');
    if ($c === null || preg_match('/^\d{1,10}$/', $id) !== 1) {
        return 'BAD';
    }
    if (count(rows($db, 'SELECT id FROM coupons WHERE id = ?', 'i', array((int)$id))) === 0) {
        return 'DON\'T EXIST RECORD';
    }
    return save_coupon($db, 'UPDATE coupons SET code = ?, name = ?, expired = ?, expirytype = ?,'
        . ' expirydays = ?, expirydate = ?, orderurl = ?, comments = ? WHERE id = ?',
        'ssisisssi', array($c['code'], $c['name'], (int)$c['expired'], $c['type'],
            (int)$c['days'], $c['date'], $c['url'], $c['comments'], (int)$id));
}

// Ids are digits joined by ",", or the word "all"; their uses go with them.
function delete_coupons($db)
{
    $ids = field('coupdeleteids');
    if ($ids === 'all') {
        run($db, 'DELETE FROM coupons');
        return 'OK';
    }
    if (preg_match('/^\d{1,10}(,\d{1,10})*$/', $ids) !== 1) {
        return 'BAD';
    }
    $list = array_map('intval', explode(',', $ids));
    $marks = implode(',', array_fill(0, count($list), '?'));
    run($db, "DELETE FROM coupons WHERE id IN ($marks)", str_repeat('i', count($list)), $list);
    return 'OK';
}

function list_coupons($db)
{
    return record_list(rows($db, 'SELECT id, code, name, expired FROM coupons ORDER BY id'));
}

function list_uses($db)
{
    return record_list(rows($db, 'SELECT id, code, DATE_FORMAT(usedat, \'%Y-%m-%d %H:%i:%s\'),'
        . ' clientip FROM couponuses ORDER BY id'));
}

function code_exists($db)
{
    $found = rows($db, 'SELECT id FROM coupons WHERE code = ?', 's', array(field('coupcode')));
    return count($found) > 0 ? 'EXIST RECORD' : 'DON\'T EXIST RECORD';
}

function get_coupon($db)
{
    $id = field('coupid');
    if (preg_match('/^\d{1,10}$/', $id) !== 1) {
        return 'OK';
    }
    $found = rows($db, 'SELECT id, code, name, expired, expirytype, expirydays, expirydate,'
        . ' orderurl, comments FROM coupons WHERE id = ?', 'i', array((int)$id));
    return record_list($found);
}

// A visitor's code: a usable one is recorded and leads to its order page,
// any other to the page for invalid codes. The coupon's row stays locked
// until its use is recorded, so a one-time code is used once.
function use_code($db)
{
    global $invalidpage;
    $db->begin_transaction();
    $usable = rows($db, 'SELECT id, code, orderurl FROM coupons c WHERE code = ? AND expired = 0'
        . ' AND (expirytype = \'\''
        . " OR (expirytype = '1' AND NOT EXISTS (SELECT 1 FROM couponuses u WHERE u.couponid = c.id))"
        // Days counted, not added to a date: a date past the calendar's end would be NULL.
        . " OR (expirytype = '2' AND DATEDIFF(CURDATE(), createdate) <= expirydays)"
        . " OR (expirytype = '3' AND CURDATE() <= expirydate)) FOR UPDATE",
        's', array(field('coupcode')));
    if (count($usable) === 0) {
        $db->rollback();
        redirect(isset($invalidpage) ? $invalidpage : '', 'INVALID CODE');
    }
    list($id, $code, $orderurl) = $usable[0];
    run($db, 'INSERT INTO couponuses (couponid, code, usedat, clientip) VALUES (?, ?, NOW(), ?)',
        'iss', array($id, $code, (string)$_SERVER['REMOTE_ADDR']));
    $db->commit();
    redirect($orderurl, 'OK');
}

function redirect($url, $fallback)
{
    if ($url === '' || preg_match('/[\r\n]/', $url) === 1) {
        reply($fallback);
    }
    header('Location: ' . $url, true, 303);
    exit;
}

$action = field('action');
if ($_SERVER['REQUEST_METHOD'] !== 'POST' || $action === '') {
    reply('');
}
if ($action !== '7' && !key_matches()) {
    reply('DENIED', 403);
}
$handlers = array(
    '1' => function ($db) { return 'OK'; },
    '2' => 'add_coupon',
    '3' => 'edit_coupon',
    '4' => 'delete_coupons',
    '5' => 'list_coupons',
    '6' => 'list_uses',
    '7' => 'use_code',
    '8' => 'code_exists',
    '9' => 'get_coupon',
);
if (!isset($handlers[$action])) {
    reply('BAD');
}
try {
    reply($handlers[$action](connect()));
} catch (Throwable $e) {
    error_log('couponsactions.php: ' . $e->getMessage());
    reply('BAD');
}
