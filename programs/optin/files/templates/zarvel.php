<?php
// Back end of the silent-posting opt-in forms: forwards a subscription to the
// service the form names, and only to one of the services listed here. Beside
// the forms it also holds the reader of saved WordPress forms.
// Every copy of a generated plug-in carries this file, and WordPress may load
// several copies: the first one defines the functions for all of them.

if (!function_exists('zarvel_services')) {

// The services' subscription endpoints. A "zarvel.ini" beside this script may
// name other hosts (lines "service=host"), as the program's "ServiceHost"
// settings do; the paths never change. A line that names no service or no
// host is left out and reported in the server's error log.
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
    $lines = is_file($settings) ? file($settings, FILE_IGNORE_NEW_LINES) : array();
    foreach ($lines === false ? array() : $lines as $number => $line) {
        $line = trim($line);
        if ($line === '' || $line[0] === ';' || $line[0] === '#' || $line[0] === '[') {
            continue;
        }
        $pair = array_map('trim', explode('=', $line, 2));
        if (count($pair) === 2 && isset($services[$pair[0]]) && zarvel_is_host($pair[1])) {
            $services[$pair[0]]['host'] = $pair[1];
        } else {
            error_log('zarvel.ini line ' . ($number + 1) . ' is not "service=host" for a known '
                . 'service and left out: ' . $line);
        }
    }
    return $services;
}

function zarvel_is_host($host)
{
    return is_string($host) && preg_match('/^[A-Za-z0-9.-]+(:[0-9]{1,5})?$/D', $host) === 1;
}

// The listed endpoint that server and page name, or null.
function zarvel_endpoint($server, $page)
{
    foreach (zarvel_services() as $service) {
        if ($service['host'] === $server && $service['page'] === $page) {
            return 'https://' . $service['host'] . $service['page'];
        }
    }
    return null;
}

// The saved form of that name from the "forms" folder of a plug-in folder, as
// HTML text; empty when the name leaves the folder or no such form is saved.
function zarvel_saved_form($plugin, $name)
{
    $name = (string) $name;
    if ($name === '' || $name === '.' || $name === '..' || strpbrk($name, "/\\\0") !== false) {
        return '';
    }
    $folder = realpath($plugin . '/forms');
    $file = realpath($plugin . '/forms/' . $name . '.frm');
    if ($folder === false || $file === false || !is_file($file)
        || strpos($file, $folder . DIRECTORY_SEPARATOR) !== 0) {
        return '';
    }
    $html = file_get_contents($file);
    if ($html === false) {
        return '';
    }
    // The program names its plug-in folder "zarvel": a copy installed under
    // another name serves its forms' back end and pictures from its own folder.
    $html = str_replace('/wp-content/plugins/zarvel/',
        '/wp-content/plugins/' . rawurlencode(basename($plugin)) . '/', $html);
    // The program writes its forms in Windows-1252; WordPress pages are UTF-8.
    $text = iconv('Windows-1252', 'UTF-8//IGNORE', $html);
    return $text === false ? '' : $text;
}

// A plug-in folder's own name for what it registers: "zarvel" for the folder
// the program makes, the folder's name for a copy installed beside it.
function zarvel_plugin_name($plugin)
{
    return strtolower(preg_replace('/[^A-Za-z0-9_-]/', '_', basename($plugin)));
}

function zarvel_answer($status, $word)
{
    http_response_code($status);
    header('Content-Type: text/plain; charset=utf-8');
    echo $word;
}

// A posted value as text: a field sent as an array holds none.
function zarvel_posted_text($name)
{
    return isset($_POST[$name]) && is_string($_POST[$name]) ? $_POST[$name] : '';
}

// The status and the Location header of the service's answer.
function zarvel_post($endpoint, $fields)
{
    $context = stream_context_create(array('http' => array(
        'method' => 'POST',
        'header' => "Content-Type: application/x-www-form-urlencoded\r\n",
        'content' => http_build_query($fields),
        'timeout' => 20,
        'follow_location' => 0,
        'ignore_errors' => true,
    )));
    $reply = @file_get_contents($endpoint, false, $context);
    $answer = array('status' => 0, 'location' => '');
    if ($reply === false || !isset($http_response_header[0])
        || !preg_match('#^HTTP/\S+\s+([0-9]{3})#', $http_response_header[0], $match)) {
        return $answer;
    }
    $answer['status'] = (int) $match[1];
    foreach ($http_response_header as $header) {
        if (preg_match('/^Location:\s*(.*)$/i', $header, $location)) {
            $answer['location'] = trim($location[1]);
        }
    }
    return $answer;
}

// Host, port and path of an address, a relative one taken on the posted host.
function zarvel_place($address, $posted)
{
    $parts = parse_url($address);
    if ($parts === false) {
        return null;
    }
    if (!isset($parts['host'])) {
        $parts = array_merge($posted, array('path' => isset($parts['path']) ? $parts['path'] : ''));
    }
    return strtolower($parts['host']) . ':' . (isset($parts['port']) ? $parts['port'] : '')
        . (isset($parts['path']) ? $parts['path'] : '');
}

// A redirect is the service naming its thank-you page; one back to the address
// posted to (its http or https twin) means nothing was taken.
function zarvel_names_another_page($endpoint, $location)
{
    $posted = parse_url($endpoint);
    $target = zarvel_place($location, $posted);
    return $location !== '' && $target !== null && $target !== zarvel_place($endpoint, $posted);
}

function zarvel_forward()
{
    if (($_SERVER['REQUEST_METHOD'] ?? '') !== 'POST') {
        zarvel_answer(405, 'ERROR');
        return;
    }
    $endpoint = zarvel_endpoint(zarvel_posted_text('zarvel_server'), zarvel_posted_text('zarvel_page'));
    if ($endpoint === null) {
        zarvel_answer(403, 'ERROR');
        return;
    }
    $fields = $_POST;
    unset($fields['zarvel_server'], $fields['zarvel_page']);
    $answer = zarvel_post($endpoint, $fields);
    $taken = ($answer['status'] >= 200 && $answer['status'] < 300)
        || ($answer['status'] >= 300 && $answer['status'] < 400
            && zarvel_names_another_page($endpoint, $answer['location']));
    if ($taken) {
        zarvel_answer(200, 'OK');
    } else {
        zarvel_answer(502, 'ERROR');
    }
}

}

// Inside WordPress the plug-in and the widget include it for the form reader only.
if (!defined('ABSPATH')) {
    zarvel_forward();
}
