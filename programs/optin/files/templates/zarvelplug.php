<?php
/*
 * Plugin Name: Zarvel Opt-in Form
 * Description: Shows a saved opt-in form where the shortcode [zarvel form="Form1"] stands.
 * Version: 1.0
 * Requires PHP: 7.0
 * License: GPLv2 or later
 */

defined('ABSPATH') || exit;
require_once __DIR__ . '/zarvel.php';

// The form is printed as saved: its HTML and script are the page's, never run here.
function zarvel_shortcode($attributes)
{
    $attributes = shortcode_atts(array('form' => 'Form1'), $attributes, 'zarvel');
    return zarvel_saved_form($attributes['form']);
}
add_shortcode('zarvel', 'zarvel_shortcode');
