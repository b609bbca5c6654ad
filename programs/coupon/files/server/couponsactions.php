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

// A form field as sent; null when the request lacks it or sent a list.
function field($name)
{
    return isset($_POST[$name]) && is_string($_POST[$name]) ? $_POST[$name] : null;
}

// The whole value must match: "$" alone would let a final line feed through.
function matches($pattern, $value, $flags = '')
{
    return is_string($value) && preg_match('/\A(?:' . $pattern . ')\z/' . $flags, $value) === 1;
}

function blank($value)
{
    return trim($value, " \t\r\n\0\x0B") === '';
}

// An absolute http or https address without blanks or control characters,
// so that it stands in a Location header as it is.
function valid_page($url)
{
    return matches('https?:\/\/[^\x00-\x20\x7F\/?#]+([\/?#][^\x00-\x20\x7F]*)?', $url, 'i');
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
    if (!matches('\d{4}-\d{1,2}-\d{1,2}', $text)) {
        return false;
    }
    list($year, $month, $day) = array_map('intval', explode('-', $text));
    return checkdate($month, $day, $year);
}

// The coupon fields of an add or an edit, or null when one is missing or not
// in its form. A blank code would match the empty code of a visitor.
function coupon_values()
{
    $values = array(
        'id' => field('coupid'),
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
    if (in_array(null, $values, true)) {
        return null;
    }
    $ok = !blank($values['code']) && in_array($values['expired'], array('0', '1'), true)
        && in_array($values['type'], array('', '1', '2', '3'), true)
        && matches('\d{1,10}', $values['days']) && (int)$values['days'] <= 4294967295
        && valid_date($values['date']) && valid_date($values['created'])
        && valid_page($values['url']);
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
    if ($c === null || !matches('\d{1,10}', $c['id'])) {
        return 'BAD';
    }
    $id = $c['id'];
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
    if (!matches('\d{1,10}(,\d{1,10})*', $ids)) {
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
    $code = field('coupcode');
    if ($code === null) {
        return 'BAD';
    }
    $found = rows($db, 'SELECT id FROM coupons WHERE code = ?', 's', array($code));
    return count($found) > 0 ? 'EXIST RECORD' : 'DON\'T EXIST RECORD';
}

function get_coupon($db)
{
    $id = field('coupid');
    if ($id === null) {
        return 'BAD';
    }
    if (!matches('\d{1,10}', $id)) {
        return 'OK';
    }
    $found = rows($db, 'SELECT id, code, name, expired, expirytype, expirydays, expirydate,'
        . ' orderurl, comments FROM coupons WHERE id = ?', 'i', array((int)$id));
    return record_list($found);
}

// The tables and columns that the script uses, so that a missed setup step shows at once.
function check_server($db)
{
    run($db, 'SELECT id, code, name, expired, expirytype, expirydays, expirydate, orderurl,'
        . ' comments, createdate FROM coupons LIMIT 0');
    run($db, 'SELECT id, couponid, code, usedat, clientip FROM couponuses LIMIT 0');
    return 'OK';
}

// The order page of a usable code, once its use is recorded; null for any
// other code. The coupon's row stays locked until its use is recorded, so a
// one-time code is used once.
function use_code($db, $code)
{
    $db->begin_transaction();
    try {
        $usable = rows($db, 'SELECT id, code, orderurl FROM coupons c WHERE code = ? AND expired = 0'
            . ' AND (expirytype = \'\''
            . " OR (expirytype = '1' AND NOT EXISTS (SELECT 1 FROM couponuses u WHERE u.couponid = c.id))"
            // Days counted, not added to a date: a date past the calendar's end would be NULL.
            . " OR (expirytype = '2' AND DATEDIFF(CURDATE(), createdate) <= expirydays)"
            . " OR (expirytype = '3' AND CURDATE() <= expirydate)) FOR UPDATE",
            's', array($code));
        // A coupon stored before addresses were checked leads nowhere, so its code is not used up.
        if (count($usable) === 0 || !valid_page($usable[0][2])) {
            $db->rollback();
            return null;
        }
        list($id, $code, $orderurl) = $usable[0];
        run($db, 'INSERT INTO couponuses (couponid, code, usedat, clientip) VALUES (?, ?, NOW(), ?)',
            'iss', array($id, $code, (string)$_SERVER['REMOTE_ADDR']));
        $db->commit();
        return $orderurl;
    } catch (mysqli_sql_exception $e) {
        try {
            $db->rollback();
        } catch (Throwable $lost) {
            // The connection is gone; so is the transaction.
        }
        throw $e;
    }
}

const DEADLOCK = 1213;
const NO_PARENT_ROW = 1452;
const USE_TRIES = 5;

// A visitor always ends on a page: the order page, the invalid-code page (also
// when the coupon is deleted while its code is checked), or a page asking to
// try again when the database does not answer.
function visit()
{
    $code = field('coupcode');
    if ($code === null || blank($code)) {
        show_invalid_page();
    }
    try {
        $db = connect();
        // A delete running at the same time may deadlock with the use; the next try sees it done.
        for ($try = 1; ; ++$try) {
            try {
                $orderurl = use_code($db, $code);
                break;
            } catch (mysqli_sql_exception $e) {
                if ($e->getCode() === NO_PARENT_ROW) {
                    $orderurl = null;
                    break;
                }
                if ($e->getCode() !== DEADLOCK || $try === USE_TRIES) {
                    throw $e;
                }
            }
        }
    } catch (Throwable $e) {
        error_log('couponsactions.php: ' . $e->getMessage());
        visitor_page(503, 'Please try again',
            'The coupon code could not be checked just now. Please try again in a few minutes.');
    }
    $orderurl === null ? show_invalid_page() : redirect($orderurl);
}

function show_invalid_page()
{
    global $invalidpage;
    if (isset($invalidpage) && valid_page($invalidpage)) {
        redirect($invalidpage);
    }
    visitor_page(200, 'Invalid coupon code', 'This coupon code is not valid.');
}

function redirect($url)
{
    header('Cache-Control: no-store');
    header('Location: ' . $url, true, 303);
    exit;
}

// A page of the script's own for a visitor, in plain ASCII.
function visitor_page($status, $title, $text)
{
    http_response_code($status);
    header('Content-Type: text/html; charset=windows-1252');
    header('Cache-Control: no-store');
    if ($status === 503) {
        header('Retry-After: 60');
    }
    echo '<!DOCTYPE html><html><head><meta charset="windows-1252"><title>' . $title
        . '</title></head><body><p>' . $text . '</p></body></html>';
    exit;
}

$action = field('action');
if ($_SERVER['REQUEST_METHOD'] !== 'POST' || $action === null || $action === '') {
    reply('');
}
if ($action === '7') {
    visit();
}
if (!key_matches()) {
    reply('DENIED', 403);
}
$handlers = array(
    '1' => 'check_server',
    '2' => 'add_coupon',
    '3' => 'edit_coupon',
    '4' => 'delete_coupons',
    '5' => 'list_coupons',
    '6' => 'list_uses',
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
