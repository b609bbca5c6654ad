<?php
// Router for PHP's web server: serves the document root as a host would, under
// "/utf-8/..." with a UTF-8 charset in each text file's Content-Type and under
// "/none/..." with no charset at all. PHP scripts there run as they would.
ini_set('default_charset', '');
$path = rawurldecode(parse_url($_SERVER['REQUEST_URI'], PHP_URL_PATH));
if (!preg_match('#^/(utf-8|none)(/.*)$#', $path, $match) || strpos($match[2], '..') !== false) {
    return false;
}
$file = $_SERVER['DOCUMENT_ROOT'] . $match[2];
if (!is_file($file)) {
    http_response_code(404);
    exit;
}
$extension = strtolower(pathinfo($file, PATHINFO_EXTENSION));
if ($extension === 'php') {
    chdir(dirname($file));
    require $file;
    exit;
}
$types = array('htm' => 'text/html', 'html' => 'text/html', 'js' => 'text/javascript',
    'css' => 'text/css', 'gif' => 'image/gif', 'jpg' => 'image/jpeg', 'png' => 'image/png');
$type = isset($types[$extension]) ? $types[$extension] : 'application/octet-stream';
if ($match[1] === 'utf-8' && strncmp($type, 'text/', 5) === 0) {
    $type .= '; charset=utf-8';
}
header('Content-Type: ' . $type);
readfile($file);
