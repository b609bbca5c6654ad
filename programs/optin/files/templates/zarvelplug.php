<?php
/*
 * Plugin Name: Zarvel Opt-in Form
 * Description: Shows a saved opt-in form where the shortcode [zarvel form="Form1"] stands (a copy installed in another folder answers to that folder's name in place of zarvel).
 * Version: 1.0
 * Requires PHP: 7.0
 * License: GPLv2 or later
 */

defined('ABSPATH') || exit;
require_once __DIR__ . '/zarvel.php';

// The form is printed as saved: its HTML and script are the page's, never run here.
add_shortcode(zarvel_plugin_name(__DIR__), function ($attributes, $content = '', $tag = '') {
    $attributes = shortcode_atts(array('form' => 'Form1'), $attributes, $tag);
    return zarvel_saved_form(__DIR__, $attributes['form']);
});
