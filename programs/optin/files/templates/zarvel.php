<?php
// Back end of the silent-posting opt-in forms: forwards a subscription to the
// service the form names, and only to one of the services listed here. Beside
// the forms it also holds the reader of saved WordPress forms.

// The services' subscription endpoints. A "zarvel.ini" beside this script may
// name other hosts (key = service, value = host), as the program's
// "ServiceHost" settings do; the paths never change.
function zarvel_services()
{
    $services = array(
        'EmailAces' => array('host' => 'www.emailaces.com', 'page' => '/interface/web_interface_pim.php'),
        '1ShoppingCart' => array('host' => 'www.1shoppingcart.com', 'page' => '/app/contactsave.asp'),
        'GetResponse' => array('host' => 'www.getresponse.com', 'page' => '/cgi-bin/add.cgi'),
        'QuickPayPro' => array('host' => 'www.quickpaypro.com', 'page' => '/cydec/communication/subscribe.php'),
        'AWeber' => array('host' => 'www.aweber.com', 'page' => '/scripts/addlead.pl'),
    );
    $settings = __DIR__ . '/zarvel.ini';
    if (is_file($settings)) {
        $hosts = parse_ini_file($settings, false, INI_SCANNER_RAW);
        foreach ($services as $name => $service) {
            if (isset($hosts[$name]) && zarvel_is_host($hosts[$name])) {
                $services[$name]['host'] = $hosts[$name];
            }
        }
    }
    return $services;
}

function zarvel_is_host($host)
{
    return is_string($host) && preg_match('/^[A-Za-z0-9.-]+(:[0-9]{1,5})?$/', $host) === 1;
}

// The listed endpoint that server and page name, or null.
function zarvel_endpoint($server, $page)
{
    foreach (zarvel_services() as $service) {
        if ($service['host'] === $server && $service['page'] === $page) {
            return 'http://' . $service['host'] . $service['page'];
        }
    }
    return null;
}

// The saved form of that name from the "forms" folder beside this script, as
// HTML text; empty when the name leaves the folder or no such form is saved.
function zarvel_saved_form($name)
{
    $name = (string) $name;
    if ($name === '' || $name === '.' || $name === '..' || strpbrk($name, "/\\\0") !== false) {
        return '';
    }
    $folder = realpath(__DIR__ . '/forms');
    $file = realpath(__DIR__ . '/forms/' . $name . '.frm');
    if ($folder === false || $file === false || !is_file($file)
        || strpos($file, $folder . DIRECTORY_SEPARATOR) !== 0) {
        return '';
    }
    $html = file_get_contents($file);
    if ($html === false) {
        return '';
    }
    // The program writes its forms in Windows-1252; WordPress pages are UTF-8.
    $text = iconv('Windows-1252', 'UTF-8//IGNORE', $html);
    return $text === false ? '' : $text;
}

function zarvel_answer($status, $word)
{
    http_response_code($status);
    header('Content-Type: text/plain; charset=utf-8');
    echo $word;
}

function zarvel_forward()
{
    if (($_SERVER['REQUEST_METHOD'] ?? '') !== 'POST') {
        zarvel_answer(405, 'ERROR');
        return;
    }
    $endpoint = zarvel_endpoint((string) ($_POST['zarvel_server'] ?? ''), (string) ($_POST['zarvel_page'] ?? ''));
    if ($endpoint === null) {
        zarvel_answer(403, 'ERROR');
        return;
    }
    $fields = $_POST;
    unset($fields['zarvel_server'], $fields['zarvel_page']);
    $context = stream_context_create(array('http' => array(
        'method' => 'POST',
        'header' => "Content-Type: application/x-www-form-urlencoded\r\n",
        'content' => http_build_query($fields),
        'timeout' => 20,
        'follow_location' => 0,
        'ignore_errors' => true,
    )));
    $reply = @file_get_contents($endpoint, false, $context);
    $status = 0;
    if ($reply !== false && isset($http_response_header[0])
        && preg_match('#^HTTP/\S+\s+([0-9]{3})#', $http_response_header[0], $match)) {
        $status = (int) $match[1];
    }
    // Services answer with their thank-you page or a redirect to it.
    if ($status >= 200 && $status < 400) {
        zarvel_answer(200, 'OK');
    } else {
        zarvel_answer(502, 'ERROR');
    }
}

// Inside WordPress the plug-in and the widget include it for the form reader only.
if (!defined('ABSPATH')) {
    zarvel_forward();
}
